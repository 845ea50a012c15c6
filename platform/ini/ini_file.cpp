/*
 * Holds the whole file as a vector of Line records, each keeping its original text plus a parsed
 * section or key name and raw value, and rewrites the file from those texts. Readers call Refresh,
 * which reloads under a shared lock only when the file's stamp has changed; writers wrap their
 * edit in a Change closure and pass it to Modify, which reloads under an exclusive lock, applies
 * it and persists the file atomically. In batch mode the closures are applied to the cache at once
 * and kept in pending_, and UpdateFile replays them on a fresh copy of the file.
 */
#include "platform/ini/ini_file.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/file/atomic_file.h"
#include "platform/ini/ini_lock.h"
#include "platform/text/codepage.h"
#include "platform/text/text_ops.h"

namespace norvex {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) { return text::TrimBlanks(s); }

bool SameName(std::string_view a, std::string_view b) { return text::SameTextIgnoringCase(a, b); }

// A profile value is one line.
std::string OneLine(std::string_view text) {
  std::string out(text);
  // Each CR or LF becomes one blank, so "a\r\nb" is stored as "a  b" and cannot start a new line
  // when the file is parsed again.
  std::replace_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return out;
}

// Blanks trimmed, then one pair of matching surrounding quotes removed.
std::string ProfileValue(std::string_view raw) {
  std::string_view v = Trim(raw);
  // Blanks around "x y" in double quotes give x y; a value opening with a double quote and closing
  // with a single one keeps both; a lone quote stays, since stripping needs at least two
  // characters.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

// For messages; path::string() would need the ANSI code page on Windows.
std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace

// lockPath_ is built from path_, not from the moved-from parameter; this relies on path_ being
// declared before lockPath_.
IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)), lockPath_(IniLock::PathFor(path_)) {}

// The source gives up loaded_, batching_ and pending_, so its destructor finds no batch and writes
// nothing.
IniFile::IniFile(IniFile&& other) noexcept
    : path_(std::move(other.path_)),
      lockPath_(std::move(other.lockPath_)),
      lines_(std::move(other.lines_)),
      stamp_(other.stamp_),
      loaded_(std::exchange(other.loaded_, false)),
      utf8_(other.utf8_),
      unreadable_(other.unreadable_),
      batching_(std::exchange(other.batching_, false)),
      pending_(std::exchange(other.pending_, {})) {}

IniFile::~IniFile() {
  try {
    // Flushes a batch still pending; with none, UpdateFile only clears the batching flag.
    UpdateFile();
  } catch (...) {
    // Destructors cannot report; callers wanting the error call UpdateFile().
  }
}

void IniFile::Refresh() const {
  if (!pending_.empty()) return;  // unwritten changes win over the file
  const FileStamp stamp = StampOf(path_);
  if (loaded_ && stamp == stamp_) return;
  if (!stamp.exists) {
    Load();  // nothing to read, nothing to lock
    return;
  }
  std::optional<IniLock> lock;
  try {
    // The optional holds the shared lock until Refresh returns, so it covers the whole Load.
    lock.emplace(lockPath_, IniLock::Mode::Shared);
  } catch (const std::system_error&) {
    // No lock file here (a read-only folder): a replaced file is still read
    // whole, as the old or the new copy.
  }
  Load();
}

void IniFile::Load() const {
  const FileStamp stamp = StampOf(path_);
  if (loaded_ && stamp == stamp_) return;
  // A missing file reads as empty text and parses to no lines.
  std::optional<std::string> bytes = stamp.exists ? ReadFileBytes(path_) : std::string();
  // Present but unreadable (locked by another program, no permission): keep
  // what was read before and try again on the next call.
  unreadable_ = !bytes.has_value();
  if (unreadable_) return;
  Parse(*bytes);
  // stamp_ and loaded_ change only after a successful parse, so an unreadable file is tried again
  // on the next call.
  stamp_ = stamp;
  loaded_ = true;
}

void IniFile::ThrowIfUnreadable() const {
  // Rewriting a file that could not be read would drop everything else in it.
  if (unreadable_) {
    throw std::system_error(std::make_error_code(std::errc::io_error), "cannot read " + Utf8Name(path_));
  }
}

void IniFile::Parse(std::string_view bytes) const {
  utf8_ = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
  const std::string text = utf8_ ? std::string(bytes.substr(kUtf8Bom.size())) : text::AnsiToUtf8(bytes);

  lines_.clear();
  bool inSection = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without LF is still taken, and a final LF adds no empty line, so "a\nb\n" gives
    // two lines.
    if (end == std::string::npos) end = text.size();
    std::string_view raw(text.data() + start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    start = end + 1;

    Line line;
    line.text = std::string(raw);
    const std::string_view trimmed = Trim(raw);
    const std::size_t equals = trimmed.find('=');
    // Only the text between '[' and the first ']' is the name, trimmed: "[ Main ] ;note" is
    // section Main.
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.find(']') != std::string_view::npos) {
      line.kind = Line::Kind::Section;
      line.name = std::string(Trim(trimmed.substr(1, trimmed.find(']') - 1)));
      inSection = true;
    } else if (inSection && !trimmed.empty() && trimmed.front() != ';' &&
               equals != std::string_view::npos && !Trim(trimmed.substr(0, equals)).empty()) {
      line.kind = Line::Kind::Entry;
      line.name = std::string(Trim(trimmed.substr(0, equals)));
      line.value = std::string(trimmed.substr(equals + 1));
    }
    // Every line is kept, Other included, which lets Persist write comments and unknown lines back
    // unchanged.
    lines_.push_back(std::move(line));
  }
}

void IniFile::Persist() const {
  std::string text;
  for (const Line& line : lines_) {
    text += line.text;
    text += "\r\n";
  }
  const std::string bytes = utf8_ ? std::string(kUtf8Bom) + text : text::Utf8ToAnsi(text);
  WriteFileAtomically(path_, bytes, true);
  // Taking the new stamp stops the next Refresh from reloading this object's own write.
  stamp_ = StampOf(path_);
}

std::size_t IniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // The first matching header wins; a later section of the same name is never searched.
    if (lines_[i].kind == Line::Kind::Section && SameName(lines_[i].name, section)) return i;
  }
  return lines_.size();
}

std::size_t IniFile::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Line::Kind::Section) ++i;
  return i;
}

std::size_t IniFile::FindEntry(std::string_view section, std::string_view key) const {
  const std::size_t header = FindSection(section);
  if (header == lines_.size()) return lines_.size();
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Line::Kind::Entry && SameName(lines_[i].name, key)) return i;
  }
  return lines_.size();
}

std::optional<std::string> IniFile::ReadRaw(std::string_view section, std::string_view key) const {
  Refresh();
  const std::size_t i = FindEntry(section, key);
  if (i == lines_.size()) return std::nullopt;
  // Quotes and blanks are stripped only on read; lines_ keep the raw value.
  return ProfileValue(lines_[i].value);
}

void IniFile::Modify(Change change) {
  if (batching_) {
    Refresh();
    ThrowIfUnreadable();
    // Kept even when it changes nothing here: the file may have changed by the time it is written.
    change(*this);
    pending_.push_back(std::move(change));
    return;
  }
  // The exclusive lock is held across reload, change and write, so another process cannot write
  // between them.
  const IniLock lock(lockPath_, IniLock::Mode::Exclusive);
  Load();
  ThrowIfUnreadable();
  // Copied so that a failed Persist leaves the cache matching the unchanged file.
  std::vector<Line> previous = lines_;
  if (!change(*this)) return;
  try {
    Persist();
  } catch (...) {
    lines_ = std::move(previous);
    throw;
  }
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  std::optional<std::string> value = ReadRaw(section, key);
  // A key present with an empty value returns an empty string, not def.
  return value ? std::move(*value) : std::string(def);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  const std::optional<std::string> value = ReadRaw(section, key);
  return value ? StrToIntDef(*value, def) : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  // The default passes through as 1 or 0, so a missing key returns def itself.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double def,
                          const FormatSettings& fs) const {
  const std::optional<std::string> value = ReadRaw(section, key);
  return value ? StrToFloatDef(*value, def, fs) : def;
}

TDateTime IniFile::ReadDate(std::string_view section, std::string_view key, TDateTime def,
                            const FormatSettings& fs) const {
  const std::optional<std::string> text = ReadRaw(section, key);
  TDateTime value;
  // A missing key and text that TryStrToDate rejects both give def.
  return text && TryStrToDate(*text, value, fs) ? value : def;
}

TDateTime IniFile::ReadDateTime(std::string_view section, std::string_view key, TDateTime def,
                                const FormatSettings& fs) const {
  const std::optional<std::string> text = ReadRaw(section, key);
  TDateTime value;
  return text && TryStrToDateTime(*text, value, fs) ? value : def;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // Copies are captured because the closure may be replayed by UpdateFile after these views are
  // gone; names are flattened too, so a header or key cannot span lines.
  const std::string sectionName = OneLine(Trim(section));
  const std::string keyName = OneLine(Trim(key));
  const std::string text = OneLine(value);
  Modify([sectionName, keyName, text](IniFile& self) {
    std::vector<Line>& lines = self.lines_;
    const std::size_t existing = self.FindEntry(sectionName, keyName);
    if (existing != lines.size()) {
      Line& line = lines[existing];
      // Compares the raw text, so a stored value " x" differs from x and is rewritten.
      if (line.value == text) return false;
      line.value = text;
      line.text = line.name + "=" + text;
      return true;
    }
    Line entry{Line::Kind::Entry, keyName + "=" + text, keyName, text};
    const std::size_t header = self.FindSection(sectionName);
    if (header == lines.size()) {
      // A blank line separates the new section unless the file is empty or already ends in a blank
      // line.
      if (!lines.empty() && !Trim(lines.back().text).empty()) lines.push_back(Line{});
      lines.push_back(Line{Line::Kind::Section, "[" + sectionName + "]", sectionName, {}});
      lines.push_back(std::move(entry));
      return true;
    }
    // After the section's last entry, so trailing comments and blank lines stay below it.
    std::size_t at = header + 1;
    for (std::size_t i = header + 1; i < self.SectionEnd(header); ++i) {
      if (lines[i].kind == Line::Kind::Entry) at = i + 1;
    }
    // With "[S]", "a=1", "; note" and a blank line, the entry goes at header + 2, between a=1 and
    // the comment; in a section without entries it goes right after the header.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    return true;
  });
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value,
                         const FormatSettings& fs) {
  WriteString(section, key, FloatToStr(value, fs));
}

void IniFile::WriteDate(std::string_view section, std::string_view key, TDateTime value,
                        const FormatSettings& fs) {
  WriteString(section, key, DateToStr(value, fs));
}

void IniFile::WriteDateTime(std::string_view section, std::string_view key, TDateTime value,
                            const FormatSettings& fs) {
  WriteString(section, key, DateTimeToStr(value, fs));
}

bool IniFile::SectionExists(std::string_view section) const {
  Refresh();
  return FindSection(section) != lines_.size();
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  Refresh();
  return FindEntry(section, key) != lines_.size();
}

std::vector<std::string> IniFile::ReadSections() const {
  Refresh();
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind != Line::Kind::Section) continue;
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, line.name); })) {
      names.push_back(line.name);
    }
  }
  return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  Refresh();
  std::vector<std::string> keys;
  const std::size_t header = FindSection(section);
  if (header == lines_.size()) return keys;
  for (std::size_t i = header + 1; i < SectionEnd(header); ++i) {
    const Line& line = lines_[i];
    if (line.kind != Line::Kind::Entry) continue;
    if (std::none_of(keys.begin(), keys.end(), [&](const std::string& k) { return SameName(k, line.name); })) {
      keys.push_back(line.name);
    }
  }
  return keys;
}

void IniFile::EraseSection(std::string_view section) {
  Modify([name = std::string(section)](IniFile& self) {
    std::vector<Line>& lines = self.lines_;
    bool changed = false;
    // Searching again after each erase removes every section of that name, along with its comments
    // and blank lines.
    for (std::size_t header = self.FindSection(name); header != lines.size(); header = self.FindSection(name)) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header),
                  lines.begin() + static_cast<std::ptrdiff_t>(self.SectionEnd(header)));
      changed = true;
    }
    return changed;
  });
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  Modify([sectionName = std::string(section), keyName = std::string(key)](IniFile& self) {
    std::vector<Line>& lines = self.lines_;
    bool changed = false;
    // FindEntry sees only the first section of that name, so every duplicate of the key there is
    // removed, but copies in later sections of the same name stay.
    for (std::size_t i = self.FindEntry(sectionName, keyName); i != lines.size();
         i = self.FindEntry(sectionName, keyName)) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    }
    return changed;
  });
}

// Not counted: one UpdateFile ends the batch however many times this was called.
void IniFile::BeginUpdate() { batching_ = true; }

void IniFile::UpdateFile() {
  if (!pending_.empty()) {
    const IniLock lock(lockPath_, IniLock::Mode::Exclusive);
    // The batch goes onto the file as it is now, not as it was when the batch began.
    loaded_ = false;
    Load();
    ThrowIfUnreadable();
    bool changed = false;
    // change runs before ||, so every change is replayed even after an earlier one reported a
    // change.
    for (const Change& change : pending_) changed = change(*this) || changed;
    // If Load, ThrowIfUnreadable or Persist throws, the clear and the reset below are skipped,
    // leaving the batch pending and batching_ set.
    if (changed) Persist();
    pending_.clear();
  }
  batching_ = false;
}

}  // namespace norvex
