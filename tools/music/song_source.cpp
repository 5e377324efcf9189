/*
 * Reads the text of a song into a Song: its settings, and voices whose notes have absolute start
 * times in ticks. Read sends each line either to Directive or to VoiceLine, which only stores the
 * tokens under the current section. Notes are made when the form line comes: Form plays the named
 * sections one after another, and PlaySection writes the parts into the voices and lets Accompany
 * fill those that play chords. So voices, metre and sections must all stand before the form. The
 * first error stops the reading.
 */
#include "song_source.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

namespace songc {
namespace {

constexpr uint32_t kWhole = 4 * kTicksPerQuarter;
constexpr int kBarAccent = 8;  // the first note of a bar is played a little harder

struct Line {
  int number = 0;
  std::vector<std::string> tokens;
};

struct Section {
  std::map<std::string, std::vector<Line>> parts;  // by voice name, or "chords"
  std::vector<std::string> order;                  // parts in the order they first appear
};

// Times are in ticks from the start of the song, as in a Note. A rest is kept as a chord with root
// -1, which Accompany passes over.
struct Chord {
  uint32_t start = 0;
  uint32_t length = 0;
  int root = -1;  // pitch class; -1 rest
  std::vector<int> intervals;
};

class Reader {
 public:
  Reader(const std::string& sourceName, Song& song, std::string& error) : name_(sourceName), song_(song), error_(error) {}

  bool Fail(int line, const std::string& what) {
    if (error_.empty()) error_ = name_ + ":" + std::to_string(line) + ": " + what;
    return false;
  }

  bool Read(const std::string& text);

 private:
  bool Directive(int line, const std::string& word, std::istringstream& rest);
  bool VoiceLine(int line, const std::string& voice, std::istringstream& rest);
  bool VoiceDecl(int line, std::istringstream& rest);
  bool Form(int line, std::istringstream& rest);
  bool PlaySection(const Section& section, uint32_t at, uint32_t& length);
  bool Expand(const std::vector<Line>& lines, std::vector<std::pair<std::string, int>>& out);
  bool Duration(const std::string& text, int line, uint32_t& ticks);
  bool Notes(const std::vector<Line>& lines, Voice& voice, uint32_t at, uint32_t& length);
  bool Chords(const std::vector<Line>& lines, uint32_t at, std::vector<Chord>& chords, uint32_t& length);
  void Accompany(Voice& voice, const std::vector<Chord>& chords) const;
  // Multiplies before dividing: 3/4 gives three quarters, and so does 6/8. The metre is read at
  // the moment of the call, so the last meter line before the form holds for the whole song.
  uint32_t BarTicks() const { return kWhole * song_.meterTop / song_.meterBottom; }
  // In 6/8, 9/8 and 12/8 a beat is three eighths, so a bar of 6/8 has two beats. 3/8 keeps single
  // eighths because its top number is not above 3.
  uint32_t BeatTicks() const {
    const bool compound = song_.meterBottom == 8 && song_.meterTop % 3 == 0 && song_.meterTop > 3;
    return kWhole / song_.meterBottom * (compound ? 3 : 1);
  }

  std::string name_;
  Song& song_;
  std::string& error_;
  std::map<std::string, Section> sections_;
  std::string current_;  // the section being written
  bool formed_ = false;
};

int PitchClass(char letter) {
  static const int kClass[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  return kClass[std::tolower(static_cast<unsigned char>(letter)) - 'a'];
}

bool IsNumber(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool Reader::Duration(const std::string& text, int line, uint32_t& ticks) {
  // "4" a quarter, "8." a dotted eighth, "8t" a triplet eighth, "2+8" a half tied to an eighth.
  ticks = 0;
  std::istringstream parts(text);
  std::string part;
  while (std::getline(parts, part, '+')) {
    bool dotted = false, triplet = false;
    if (!part.empty() && part.back() == '.') dotted = true, part.pop_back();
    if (!part.empty() && part.back() == 't') triplet = true, part.pop_back();
    if (!IsNumber(part) || part.size() > 2) return Fail(line, "bad duration \"" + text + "\"");
    const int n = std::stoi(part);
    if (n != 1 && n != 2 && n != 4 && n != 8 && n != 16 && n != 32) return Fail(line, "bad duration \"" + text + "\"");
    uint32_t t = kWhole / n;
    if (dotted) t = t * 3 / 2;
    if (triplet) t = t * 2 / 3;
    ticks += t;
  }
  // Empty text has no parts and comes here with 0 ticks, so "c4:" is refused.
  return ticks > 0 || Fail(line, "bad duration \"" + text + "\"");
}

// Groups "( ... )*N" written out, each token with its line number.
bool Reader::Expand(const std::vector<Line>& lines, std::vector<std::pair<std::string, int>>& out) {
  // The bottom list collects the result, and each open group has its own list above it. A closing
  // token appends its list N times to the one below: ( a ( b )*2 )*2 gives a b b a b b, and *0
  // drops the group.
  std::vector<std::vector<std::pair<std::string, int>>> stack(1);
  int last = 0;
  for (const Line& l : lines) {
    last = l.number;
    for (const std::string& t : l.tokens) {
      if (t == "(") {
        stack.emplace_back();
      } else if (t.rfind(")", 0) == 0) {
        const std::string times = t.size() > 2 && t[1] == '*' ? t.substr(2) : "";
        if (stack.size() < 2 || !IsNumber(times) || times.size() > 3) return Fail(l.number, "bad group end \"" + t + "\"");
        std::vector<std::pair<std::string, int>> group = std::move(stack.back());
        stack.pop_back();
        for (int i = std::stoi(times); i > 0; --i) stack.back().insert(stack.back().end(), group.begin(), group.end());
      } else {
        stack.back().emplace_back(t, l.number);
      }
    }
  }
  if (stack.size() != 1) return Fail(last, "a group is not closed");
  out = std::move(stack.back());
  return true;
}

// Duration, octave and velocity carry over from token to token until changed, and start afresh
// with each section: in "c4:8 d e5" all three notes are eighths and d is in octave 4. at is where
// the section begins in the song; length receives the ticks the part lasts.
bool Reader::Notes(const std::vector<Line>& lines, Voice& voice, uint32_t at, uint32_t& length) {
  std::vector<std::pair<std::string, int>> tokens;
  if (!Expand(lines, tokens)) return false;
  uint32_t pos = 0, duration = kTicksPerQuarter;
  int octave = 4, velocity = voice.velocity;
  // -1 means no bar line yet. The first bar line only sets the mark, so an upbeat before it may
  // have any length; notes after the last bar line are not measured either.
  int64_t lastBar = -1;
  for (const auto& [token, line] : tokens) {
    if (token == "|") {
      // A line may end and the next begin with a bar line: one bar line.
      if (lastBar >= 0 && pos - lastBar != BarTicks() && pos != lastBar)
        return Fail(line, "a bar of " + std::to_string(pos - lastBar) + " ticks in " + voice.name + ", the metre has " +
                              std::to_string(BarTicks()));
      lastBar = pos;
      continue;
    }
    if (token[0] == 'v' && IsNumber(token.substr(1))) {
      // Velocity 0 would turn a MIDI note-on into a note-off, so 1 is the lowest.
      velocity = std::clamp(std::stoi(token.substr(1)), 1, 127);
      continue;
    }
    const size_t colon = token.find(':');
    const std::string head = token.substr(0, colon);
    if (colon != std::string::npos && !Duration(token.substr(colon + 1), line, duration)) return false;
    int pitch = -1;
    if (head == "r") {
      pitch = -1;
    } else if (head.size() > 1 && head[0] == 'n' && IsNumber(head.substr(1))) {
      // n38 names the MIDI pitch itself, so neither octave nor transpose applies to it.
      pitch = std::stoi(head.substr(1));
    } else if (!head.empty() && std::string("abcdefg").find(head[0]) != std::string::npos) {
      size_t i = 1;
      int pc = PitchClass(head[0]);
      // The pitch class may leave 0 to 11 here: cb4 gives -1 and so, without transpose, pitch 59,
      // the b just below c4.
      if (i < head.size() && head[i] == '#') ++pc, ++i;
      else if (i < head.size() && head[i] == 'b') --pc, ++i;
      if (i < head.size()) {
        if (!IsNumber(head.substr(i)) || head.size() - i != 1) return Fail(line, "bad note \"" + token + "\"");
        // An octave is a single digit and stays in force for later notes that give none.
        octave = head[i] - '0';
      }
      // In octave 4, without transpose, c is 12 * 5 + 0 = 60 and a is 69.
      pitch = 12 * (octave + 1) + pc + voice.transpose;
    } else {
      return Fail(line, "bad note \"" + token + "\"");
    }
    // The test must come before the cast to a byte below, and it lets the -1 of a rest through.
    if (pitch > 127 || (pitch < 0 && head != "r")) return Fail(line, "note \"" + token + "\" is out of range");
    if (pitch >= 0) {
      Note n;
      n.start = at + pos;
      // The note sounds for nine tenths of its time so that repeated notes stay apart, while pos
      // moves on by the full duration.
      n.length = std::max<uint32_t>(1, duration * 9 / 10);
      n.pitch = static_cast<uint8_t>(pitch);
      const bool barStart = pos % BarTicks() == 0 && lastBar >= 0;
      n.velocity = static_cast<uint8_t>(std::min(127, velocity + (barStart ? kBarAccent : 0)));
      voice.notes.push_back(n);
    }
    pos += duration;
  }
  length = pos;
  return true;
}

bool Reader::Chords(const std::vector<Line>& lines, uint32_t at, std::vector<Chord>& chords, uint32_t& length) {
  std::vector<std::pair<std::string, int>> tokens;
  if (!Expand(lines, tokens)) return false;
  uint32_t pos = 0, duration = kTicksPerQuarter;
  int64_t lastBar = -1;
  for (const auto& [token, line] : tokens) {
    if (token == "|") {
      if (lastBar >= 0 && pos - lastBar != BarTicks() && pos != lastBar)
        return Fail(line, "a bar of chords does not fill the metre");
      lastBar = pos;
      continue;
    }
    const size_t colon = token.find(':');
    std::string head = token.substr(0, colon);
    if (colon != std::string::npos && !Duration(token.substr(colon + 1), line, duration)) return false;
    Chord c;
    c.start = at + pos;
    c.length = duration;
    if (head != "r") {
      if (head.empty() || head[0] < 'A' || head[0] > 'G') return Fail(line, "bad chord \"" + token + "\"");
      c.root = PitchClass(head[0]);
      size_t i = 1;
      // The root stays within 0 to 11, since Accompany adds it to a fixed base: a flat is 11 steps
      // up, so Bb is (11 + 11) % 12 = 10.
      if (i < head.size() && head[i] == '#') c.root = (c.root + 1) % 12, ++i;
      else if (i < head.size() && head[i] == 'b') c.root = (c.root + 11) % 12, ++i;
      const std::string quality = head.substr(i);
      static const std::map<std::string, std::vector<int>> kQualities = {
          {"", {0, 4, 7}}, {"m", {0, 3, 7}}, {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}}, {"dim", {0, 3, 6}}, {"sus", {0, 5, 7}}};
      const auto q = kQualities.find(quality);
      if (q == kQualities.end()) return Fail(line, "bad chord \"" + token + "\"");
      c.intervals = q->second;
    }
    chords.push_back(c);
    pos += duration;
  }
  length = pos;
  return true;
}

void Reader::Accompany(Voice& voice, const std::vector<Chord>& chords) const {
  const uint32_t beat = BeatTicks(), bar = BarTicks();
  const uint32_t beatsInBar = bar / beat;
  // In a bar of three beats only the first is strong; otherwise the first, third and so on. In 4/4
  // that is beats one and three, in 6/8 the first of two.
  auto strong = [&](uint32_t t) {
    const uint32_t index = (t % bar) / beat;
    return beatsInBar == 3 ? index == 0 : index % 2 == 0;
  };
  auto add = [&](uint32_t start, uint32_t length, int pitch, int velocity) {
    Note n;
    n.start = start;
    n.length = std::max<uint32_t>(1, length);
    n.pitch = static_cast<uint8_t>(std::clamp(pitch + voice.transpose, 0, 127));
    n.velocity = static_cast<uint8_t>(std::clamp(velocity, 1, 127));
    voice.notes.push_back(n);
  };
  for (const Chord& c : chords) {
    if (c.root < 0) continue;
    // Roots 0 to 11 give bass pitches 36 to 47 and middle ones 48 to 59.
    const int bass = 36 + c.root, middle = 48 + c.root;
    const uint32_t end = c.start + c.length;
    switch (voice.style) {
      case Style::Block:
        for (int i : c.intervals) add(c.start, c.length * 95 / 100, middle + i, voice.velocity);
        break;
      case Style::Pedal:
        add(c.start, c.length * 95 / 100, bass, voice.velocity);
        break;
      case Style::Bass: {
        bool fifth = false;
        for (uint32_t t = c.start; t < end; t += beat) {
          if (t != c.start && !strong(t)) continue;
          // The note is held until the next strong beat or the end of the chord: a C that fills a
          // bar of 4/4 gives two notes, on beats one and three.
          uint32_t next = t + beat;
          while (next < end && !strong(next)) next += beat;
          // The fifth is taken an octave lower where it would pass 47: C gives 36 and 43, G gives
          // 43 and 38.
          const int pitch = fifth ? (bass + 7 > 47 ? bass - 5 : bass + 7) : bass;
          add(t, (std::min(next, end) - t) * 9 / 10, pitch, voice.velocity + (t % bar == 0 ? kBarAccent : 0));
          fifth = !fifth;
        }
        break;
      }
      case Style::Offbeat:
        for (uint32_t t = c.start; t < end; t += beat) {
          if (strong(t)) continue;
          for (int i : c.intervals) add(t, std::min(beat, end - t) * 7 / 10, middle + i, voice.velocity);
        }
        break;
      case Style::Arpeggio: {
        std::vector<int> tones;
        for (int i : c.intervals) tones.push_back(middle + i);
        tones.push_back(middle + 12);
        // Adds the way back down without the two ends, so that no tone sounds twice in a row: C
        // gives 48 52 55 60 55 52.
        for (size_t k = tones.size() - 2; k > 0; --k) tones.push_back(tones[k]);
        size_t k = 0;
        for (uint32_t t = c.start; t < end; t += beat / 2, ++k) {
          add(t, beat, tones[k % tones.size()], voice.velocity - (k % 2 ? 10 : 0));
        }
        break;
      }
      case Style::Notes:
        break;
    }
  }
}

// Plays one section from at on. Its tokens are read anew each time the form names it, so that the
// notes get new start times. The first part sets the length that the others must match.
bool Reader::PlaySection(const Section& section, uint32_t at, uint32_t& length) {
  length = 0;
  bool first = true;
  std::vector<Chord> chords;
  for (const std::string& part : section.order) {
    const std::vector<Line>* source = &section.parts.at(part);
    // "fife: =fiddle" plays what another voice plays in this section.
    if (source->size() == 1 && source->front().tokens.size() == 1 && source->front().tokens[0].rfind("=", 0) == 0) {
      const auto copied = section.parts.find(source->front().tokens[0].substr(1));
      if (copied == section.parts.end()) return Fail(source->front().number, "nothing to copy in \"" + part + "\"");
      // The copy goes one step only: if the copied part is itself a "=" line, Notes or Chords
      // refuses that token.
      source = &copied->second;
    }
    const std::vector<Line>& lines = *source;
    uint32_t partLength = 0;
    if (part == "chords") {
      if (!Chords(lines, at, chords, partLength)) return false;
    } else {
      auto voice = std::find_if(song_.voices.begin(), song_.voices.end(), [&](const Voice& v) { return v.name == part; });
      if (voice == song_.voices.end()) return Fail(lines.front().number, "no voice \"" + part + "\"");
      if (voice->style != Style::Notes) return Fail(lines.front().number, "voice \"" + part + "\" plays the chords");
      if (!Notes(lines, *voice, at, partLength)) return false;
    }
    if (!first && partLength != length)
      return Fail(lines.front().number, "\"" + part + "\" lasts " + std::to_string(partLength) + " ticks, the section " +
                                            std::to_string(length));
    length = partLength;
    first = false;
  }
  // This waits until all parts are read, since the chords may come after other parts. Without a
  // chords part the list is empty and these voices add nothing.
  for (Voice& v : song_.voices) {
    if (v.style != Style::Notes) Accompany(v, chords);
  }
  return true;
}

// Puts each section where the one before ended: with A of 100 ticks and B of 50, "A B A" starts
// them at 0, 100 and 150, and the song lasts 250.
bool Reader::Form(int line, std::istringstream& rest) {
  uint32_t at = 0;
  std::string name;
  while (rest >> name) {
    const auto s = sections_.find(name);
    if (s == sections_.end()) return Fail(line, "no section \"" + name + "\"");
    uint32_t length = 0;
    if (!PlaySection(s->second, at, length)) return false;
    at += length;
  }
  song_.length = at;
  formed_ = true;
  return at > 0 || Fail(line, "the form plays nothing");
}

bool Reader::VoiceDecl(int line, std::istringstream& rest) {
  songc::Voice v;
  if (!(rest >> v.name) || v.name == "chords") return Fail(line, "a voice needs a name");
  for (const songc::Voice& other : song_.voices) {
    if (other.name == v.name) return Fail(line, "voice \"" + v.name + "\" twice");
  }
  // Channels go by order of declaration and step over the percussion channel. A voice marked
  // percussion still takes up a place in the count.
  v.channel = static_cast<int>(song_.voices.size());
  if (v.channel >= kPercussionChannel) ++v.channel;
  std::string key;
  while (rest >> key) {
    if (key == "percussion") {
      v.channel = kPercussionChannel;
      continue;
    }
    std::string value;
    if (!(rest >> value)) return Fail(line, "\"" + key + "\" needs a value");
    if (key == "transpose") {
      const bool down = !value.empty() && value[0] == '-';
      const std::string digits = down ? value.substr(1) : value;
      if (!IsNumber(digits) || digits.size() > 2 || std::stoi(digits) > 36) return Fail(line, "bad transpose \"" + value + "\"");
      v.transpose = down ? -std::stoi(digits) : std::stoi(digits);
      continue;
    }
    if (key == "style") {
      static const std::map<std::string, Style> kStyles = {{"bass", Style::Bass},   {"offbeat", Style::Offbeat},
                                                           {"block", Style::Block}, {"pedal", Style::Pedal},
                                                           {"arpeggio", Style::Arpeggio}};
      const auto s = kStyles.find(value);
      if (s == kStyles.end()) return Fail(line, "no style \"" + value + "\"");
      v.style = s->second;
      continue;
    }
    if (!IsNumber(value) || value.size() > 3 || std::stoi(value) > 127) return Fail(line, "bad " + key + " \"" + value + "\"");
    const int n = std::stoi(value);
    if (key == "program") v.program = n;
    else if (key == "velocity") v.velocity = n;
    else if (key == "volume") v.volume = n;
    else if (key == "pan") v.pan = n;
    else return Fail(line, "unknown voice setting \"" + key + "\"");
  }
  // Tested after the settings because "percussion" may have replaced a number that was too high.
  if (v.channel > 15) return Fail(line, "too many voices");
  song_.voices.push_back(v);
  return true;
}

bool Reader::Directive(int line, const std::string& word, std::istringstream& rest) {
  if (formed_) return Fail(line, "nothing may follow the form");
  if (word == "title") {
    std::getline(rest >> std::ws, song_.title);
    return !song_.title.empty() || Fail(line, "empty title");
  }
  if (word == "tempo") {
    int t = 0;
    return ((rest >> t) && t >= 20 && t <= 300 && (song_.tempo = t)) || Fail(line, "tempo must be 20..300");
  }
  if (word == "meter") {
    std::string m;
    rest >> m;
    const size_t slash = m.find('/');
    if (slash == std::string::npos || !IsNumber(m.substr(0, slash)) || !IsNumber(m.substr(slash + 1)) || m.size() > 5)
      return Fail(line, "bad meter \"" + m + "\"");
    song_.meterTop = std::stoi(m.substr(0, slash));
    song_.meterBottom = std::stoi(m.substr(slash + 1));
    // BarTicks and BeatTicks divide by the lower number, so 0 must not get through.
    const bool ok = song_.meterTop >= 1 && song_.meterTop <= 12 &&
                    (song_.meterBottom == 2 || song_.meterBottom == 4 || song_.meterBottom == 8);
    return ok || Fail(line, "bad meter \"" + m + "\"");
  }
  if (word == "voice") return VoiceDecl(line, rest);
  if (word == "section") {
    if (!(rest >> current_)) return Fail(line, "a section needs a name");
    if (sections_.count(current_)) return Fail(line, "section \"" + current_ + "\" twice");
    // Makes the entry at once, so that a section with no lines is known to the form and to the
    // test for doubles.
    sections_[current_];
    return true;
  }
  if (word == "form") return Form(line, rest);
  return Fail(line, "unknown line \"" + word + "\"");
}

bool Reader::VoiceLine(int line, const std::string& voice, std::istringstream& rest) {
  if (formed_) return Fail(line, "nothing may follow the form");
  if (current_.empty()) return Fail(line, "notes before the first section");
  Section& s = sections_[current_];
  // Further lines of the same voice are joined to its part; only the first sets its place in the
  // order.
  if (!s.parts.count(voice)) s.order.push_back(voice);
  Line l;
  l.number = line;
  std::string token;
  while (rest >> token) l.tokens.push_back(token);
  s.parts[voice].push_back(l);
  return true;
}

bool Reader::Read(const std::string& text) {
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    // A comment starts with '#' at the start of a word ("f#4" is a note).
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
        raw.resize(i);
        break;
      }
    }
    std::istringstream words(raw);
    std::string word;
    if (!(words >> word)) continue;
    const bool ok = word.back() == ':' ? VoiceLine(line, word.substr(0, word.size() - 1), words) : Directive(line, word, words);
    if (!ok) return false;
  }
  if (song_.title.empty()) return Fail(line, "the song has no title");
  if (!formed_) return Fail(line, "the song has no form");
  return true;
}

}  // namespace

// Fail keeps an existing message, so error must be cleared first. On failure song holds what was
// read up to the error.
bool ParseSong(const std::string& text, const std::string& sourceName, Song& song, std::string& error) {
  song = Song{};
  error.clear();
  Reader reader(sourceName, song, error);
  return reader.Read(text);
}

}  // namespace songc
