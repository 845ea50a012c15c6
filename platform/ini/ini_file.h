#pragma once
// INI files with the semantics of Windows private profiles:
// - section and key names are case-insensitive (ASCII);
// - a missing file, section or key gives the default;
// - values are read with surrounding blanks trimmed and one pair of
//   matching surrounding quotes (double or single, as Windows does) removed;
// - comments, unknown lines and the order of keys are kept when the file is
//   rewritten;
// - the file is in the system ANSI code page while this API is UTF-8 (a file
//   starting with a UTF-8 BOM is read and rewritten as UTF-8); lines end in
//   CR LF on write, LF or CR LF are accepted on read;
// - every write goes to the disk at once (atomic replace of the whole file);
//   a value is one line, so CR and LF in written values become blanks.
// The content is cached and re-read when the file changes (size, time or identity).
// Processes and objects sharing one file lose none of each other's changes:
// every write re-reads the file and rewrites it under an exclusive lock
// (see ini_lock.h), and reads load it under a shared one.
// Not thread-safe: one object per thread, or lock around it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file/file_stamp.h"
#include "platform/time/datetime.h"
#include "platform/time/format_settings.h"

namespace norvex {

class IniFile {
 public:
  explicit IniFile(std::filesystem::path path);

  const std::filesystem::path& FileName() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // Delphi-like: decimal or "$"/"0x" hex; anything else gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  // "0" is false, any other integer true; anything else gives the default.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  double ReadFloat(std::string_view section, std::string_view key, double def,
                   const FormatSettings& fs = DefaultFormatSettings()) const;
  // Dates use fs.ShortDateFormat's field order with fs.DateSeparator ("dd/mm/yyyy"),
  // date-times add a blank and "hh:nn:ss" (seconds optional on read).
  TDateTime ReadDate(std::string_view section, std::string_view key, TDateTime def,
                     const FormatSettings& fs = DefaultFormatSettings()) const;
  TDateTime ReadDateTime(std::string_view section, std::string_view key, TDateTime def,
                         const FormatSettings& fs = DefaultFormatSettings()) const;

  // Writers throw std::system_error when the file cannot be written, or
  // exists but cannot be read (rewriting it would lose its other keys); the
  // file on disk then keeps its previous content.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // "1"/"0"
  void WriteFloat(std::string_view section, std::string_view key, double value,
                  const FormatSettings& fs = DefaultFormatSettings());
  void WriteDate(std::string_view section, std::string_view key, TDateTime value,
                 const FormatSettings& fs = DefaultFormatSettings());
  void WriteDateTime(std::string_view section, std::string_view key, TDateTime value,
                     const FormatSettings& fs = DefaultFormatSettings());

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // Names as written in the file, in file order.
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;  // key names

  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

  // Batching, for callers that write many keys at once (each immediate write
  // is a flushed file replacement): after BeginUpdate() changes stay in
  // memory (reads see them) until UpdateFile() applies them in one go to the
  // file as it is then (keys others wrote meanwhile are kept) and returns to
  // immediate writes. UpdateFile() throws like the writers and then
  // keeps the changes pending; without a batch it does nothing. A batch still
  // pending when the object is destroyed is written on a best-effort basis.
  void BeginUpdate();
  void UpdateFile();

  IniFile(IniFile&& other) noexcept;  // pending changes move along
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;
  IniFile& operator=(IniFile&&) = delete;
  ~IniFile();

 private:
  struct Line {
    enum class Kind { Other, Section, Entry };
    Kind kind = Kind::Other;
    std::string text;   // the whole line (UTF-8), written back as it is
    std::string name;   // section or key name, blanks trimmed
    std::string value;  // raw value text after '=' (Entry)
  };
  // A change to the lines; returns whether it changed anything. Kept while a
  // batch is pending, to be applied again to the file as it is on disk.
  using Change = std::function<bool(IniFile&)>;

  // Loads the file when it changed, under the shared lock.
  void Refresh() const;
  // Loads the file when it changed; the caller holds the lock (or needs none).
  void Load() const;
  void ThrowIfUnreadable() const;
  void Parse(std::string_view bytes) const;
  void Persist() const;
  // Index of the first matching line, or lines_.size() when there is none.
  std::size_t FindSection(std::string_view section) const;
  std::size_t SectionEnd(std::size_t header) const;
  std::size_t FindEntry(std::string_view section, std::string_view key) const;
  std::optional<std::string> ReadRaw(std::string_view section, std::string_view key) const;
  // Under the exclusive lock: re-reads the file, applies `change` and writes
  // the file; on a write error the cache is restored. While batching the
  // change is applied in memory only and kept for UpdateFile().
  void Modify(Change change);

  std::filesystem::path path_;
  std::filesystem::path lockPath_;
  mutable std::vector<Line> lines_;
  mutable FileStamp stamp_;
  mutable bool loaded_ = false;
  mutable bool utf8_ = false;  // file had a UTF-8 BOM: keep it and write UTF-8
  mutable bool unreadable_ = false;
  bool batching_ = false;
  std::vector<Change> pending_;  // batched changes not yet written
};

}  // namespace norvex
