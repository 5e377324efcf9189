// tolm-imagelib MANIFEST OUTSTEM PICTURE-DIR...: writes OUTSTEM.FGI and OUTSTEM.nam from a
// library manifest. Each source is looked for in the picture directories in turn; its type
// follows from its extension (.pcx, .gif, .fli, .flc). The build fails on a name-file entry
// that runs into the next, a picture name that does not fit the directory, or one name given
// two different sources.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "manifest.h"
#include "platform/host_files.h"
#include "services/fgi_format.h"
#include "services/name_file.h"

namespace {

bool ReadBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

int TypeOf(const std::string& source) {
  const size_t dot = source.rfind('.');
  std::string ext = dot == std::string::npos ? "" : source.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == "pcx") return kFgiPcx;
  if (ext == "gif") return kFgiGif;
  if (ext == "fli") return kFgiFli;
  if (ext == "flc") return kFgiFlc;
  return 0;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "tolm-imagelib: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: tolm-imagelib MANIFEST OUTSTEM PICTURE-DIR...\n");
    return 2;
  }
  const std::string manifestPath = argv[1];
  std::vector<ManifestLine> lines;
  std::string why;
  if (!ReadManifest(manifestPath, lines, why)) return Fail(why);

  std::vector<FgiImage> images;
  std::map<std::string, std::string> sourceOfName;  // by the directory's 12-byte key
  std::vector<NameFileEntry> entries;
  for (const ManifestLine& line : lines) {
    const std::string where = manifestPath + ":" + std::to_string(line.lineNumber) + ": ";
    if (line.name.size() > kFgiNameBytes) return Fail(where + line.name + " is longer than 12 characters");
    uint8_t key[kFgiNameBytes];
    FgiNameKey(line.name, key);
    const std::string keyText(reinterpret_cast<const char*>(key), kFgiNameBytes);
    if (line.offset >= 0) entries.push_back({static_cast<uint32_t>(line.offset), keyText.substr(0, line.name.size())});
    auto known = sourceOfName.find(keyText);
    if (known != sourceOfName.end()) {
      if (known->second != line.source) return Fail(where + line.name + " is given two sources");
      continue;
    }
    sourceOfName[keyText] = line.source;
    FgiImage image;
    image.name = line.name;
    image.type = static_cast<uint8_t>(TypeOf(line.source));
    if (image.type == 0) return Fail(where + "unknown picture type of " + line.source);
    bool found = false;
    for (int d = 3; d < argc && !found; ++d) found = ReadBytes(std::string(argv[d]) + "/" + line.source, image.data);
    if (!found) return Fail(where + "no picture " + line.source);
    images.push_back(std::move(image));
  }

  std::vector<uint8_t> names;
  if (!LayOutNameFile(entries, names, why)) return Fail(manifestPath + ": " + why);
  const std::string stem = argv[2];
  if (!platform::ReplaceFile(stem + ".FGI", BuildFgiFile(images))) return Fail("cannot write " + stem + ".FGI");
  if (!platform::ReplaceFile(stem + ".nam", names)) return Fail("cannot write " + stem + ".nam");
  return 0;
}
