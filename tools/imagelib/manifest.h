#pragma once
// A library's manifest: which pictures its directory holds and where its name file names
// them. Lines: OFFSET NAME SOURCE, where OFFSET is the name-file offset of the picture's entry,
// or "-" for a picture found only by its name. Several offsets may name one picture.
#include <string>
#include <vector>

struct ManifestLine {
  int lineNumber = 0;
  long offset = -1;  // -1: no name-file entry
  std::string name;
  std::string source;
};

bool ReadManifest(const std::string& path, std::vector<ManifestLine>& lines, std::string& why);
