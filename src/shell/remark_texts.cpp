/*
 * Maps the ten remark indices to file stems and reads or writes a group of five as German/Italian
 * file pairs. Text is Windows-1252 on disk and UTF-8 in memory. Group g covers indices g*5 to
 * g*5+4, so Closing document 2 is index 7, "nachb_leist". Reading reports only files that exist
 * but cannot be read, and writing an empty text deletes its file.
 */
#include "shell/remark_texts.h"

#include <filesystem>

#include "platform/codepage/code_pages.h"
#include "platform/files/file_ops.h"

namespace valmor::shell {
namespace {

const char* const kStems[kRemarkCount] = {
    "vorb_preis",  "vorb_vorg",  "vorb_leist",  "vorb_massen",  "vorb_kosten",
    "nachb_preis", "nachb_vorg", "nachb_leist", "nachb_massen", "nachb_kosten",
};

// The file name is the stem plus "_ge.txt" or "_it.txt" in `folder`, passed through
// ResolveExisting before use.
std::filesystem::path RemarkPath(const std::string& folder, int index, bool german) {
  return files::ResolveExisting(std::filesystem::path(folder) /
                                (std::string(kStems[index]) + (german ? "_ge.txt" : "_it.txt")));
}

void ReportFile(Interaction& ui, const std::filesystem::path& path) {
  ui.ShowError(UiText("Fehler beim Öffnen der Datei ", "Errore nell'apertura del file ") +
               path.string());
}

std::string ReadRemark(const std::filesystem::path& path, Interaction& ui) {
  std::error_code ec;
  // A missing file reads as empty without a report, and so does a path whose existence check
  // fails, since `ec` is not looked at.
  if (!std::filesystem::exists(path, ec)) return {};
  const auto bytes = files::ReadWholeFile(path);
  if (!bytes) {
    ReportFile(ui, path);
    return {};
  }
  return codepage::AnsiToUtf8(*bytes);
}

bool WriteRemark(const std::filesystem::path& path, const std::string& text, Interaction& ui) {
  const std::string stored = RemarkTextToStore(text);
  // A deletion failure is reported the same way as a write failure.
  const bool ok = stored.empty() ? files::DeleteFileIfExists(path)
                                 : files::WriteFileAtomically(path, codepage::Utf8ToAnsi(stored));
  if (!ok) ReportFile(ui, path);
  return ok;
}

}  // namespace

const char* RemarkStem(int index) {
  // Out-of-range indices give "".
  return index >= 0 && index < kRemarkCount ? kStems[index] : "";
}

TextPair RemarkDocumentCaption(int document) {
  static const TextPair kCaptions[kRemarkGroupSize] = {
      {"Preisliste", "Elenco prezzi"},
      {"Verzeichnis der vorgesehenen Positionen", "Elenco delle voci"},
      {"Leistungsverzeichnis", "Elenco prestazioni"},
      {"Massenberechnung", "Computo metrico"},
      {"Kostenberechnung", "Stima dei lavori"},
  };
  // Out-of-range document numbers give an empty pair.
  return document >= 0 && document < kRemarkGroupSize ? kCaptions[document] : TextPair{};
}

std::string RemarkTextToStore(std::string text) {
  // Example: "a\r\n\r\n" becomes "a", while "\r\n\r\n" becomes "" and its file is deleted. Only an
  // exact single "\r\n" is kept.
  if (text == "\r\n") return text;
  while (text.size() >= 2 && text.ends_with("\r\n")) text.resize(text.size() - 2);
  return text;
}

RemarkPairs ReadRemarkGroup(const std::string& folder, RemarkGroup group, Interaction& ui) {
  RemarkPairs pairs;
  const int first = static_cast<int>(group) * kRemarkGroupSize;
  for (int i = 0; i < kRemarkGroupSize; ++i) {
    pairs[i].german = ReadRemark(RemarkPath(folder, first + i, true), ui);
    pairs[i].italian = ReadRemark(RemarkPath(folder, first + i, false), ui);
  }
  return pairs;
}

bool WriteRemarkGroup(const std::string& folder, RemarkGroup group, const RemarkPairs& pairs,
                      Interaction& ui) {
  const int first = static_cast<int>(group) * kRemarkGroupSize;
  bool ok = true;
  for (int i = 0; i < kRemarkGroupSize; ++i) {
    // WriteRemark comes before `&& ok` so an earlier failure does not skip the later files.
    ok = WriteRemark(RemarkPath(folder, first + i, true), pairs[i].german, ui) && ok;
    ok = WriteRemark(RemarkPath(folder, first + i, false), pairs[i].italian, ui) && ok;
  }
  return ok;
}

TextPair GetRemark(const std::string& projectFolder, int index, bool withHeading, Interaction& ui) {
  if (index < 0 || index >= kRemarkCount) return {};
  // Example: index 7 is in the Closing group at position 2. The whole group of ten files is read
  // to return this one pair.
  const auto group = index < kRemarkGroupSize ? RemarkGroup::Preliminary : RemarkGroup::Closing;
  TextPair pair = ReadRemarkGroup(projectFolder, group, ui)[index % kRemarkGroupSize];
  if (withHeading) {
    const bool preliminary = group == RemarkGroup::Preliminary;
    // Headings go only on non-empty texts, so a missing remark stays empty.
    if (!pair.german.empty()) {
      pair.german = std::string(preliminary ? "Vorbemerkung" : "Nachbemerkung") + "\r\n" + pair.german;
    }
    if (!pair.italian.empty()) {
      pair.italian = std::string(preliminary ? "Preambolo" : "Note conclusive") + "\r\n" + pair.italian;
    }
  }
  return pair;
}

}  // namespace valmor::shell
