/*
 * Parses a line-based tagged text file into TaggedFile entries. Reader splits the bytes on '\n',
 * drops a trailing '\r', and dispatches each line. Lines starting with '@' and at least two bytes
 * long are tags that start entries or set price, units or the language switch. Other lines append
 * text to the current entry. Start finishes the previous entry, and Finish keeps it only when its
 * code was valid. Problems are collected with their line numbers instead of stopping the read.
 */
#include "texts/tagged_text_file.h"

#include <optional>

#include "foundation/code_structure.h"
#include "foundation/formatting.h"
#include "foundation/key_format.h"
#include "platform/codepage/code_pages.h"
#include "store/text_bytes.h"

namespace valmor::texts {
namespace {

const CodeStructure& TaggedStructure() {
  // Built once on first use from the fixed tagged-file key format, apart from the active code
  // structure.
  static const CodeStructure structure(*ParseKeyFormat(kTaggedFileKeyFormat));
  return structure;
}

std::string Trim(std::string_view text) { return std::string(store::TrimText(text)); }

// Whether the bytes hold UTF-8 sequences beyond ASCII: a file saved in the
// wrong code page.
bool LooksLikeUtf8(std::string_view line) {
  bool wide = false;
  // A pure-ASCII line gives false, so it goes through the OEM conversion.
  for (unsigned char c : line) wide = wide || c >= 0x80;
  return wide && codepage::IsValidUtf8(line);
}

class Reader {
 public:
  TaggedFile Read(std::string_view bytes) {
    size_t pos = 0;
    while (pos < bytes.size()) {
      size_t end = bytes.find('\n', pos);
      if (end == std::string_view::npos) end = bytes.size();
      std::string_view line = bytes.substr(pos, end - pos);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNumber_;
      // Each line counts 2 extra bytes whatever its actual ending, so `size` measures the file as
      // if every line ended in CRLF.
      file_.size += static_cast<long long>(line.size()) + 2;
      Line(line);
      // Bytes ending in '\n' produce no trailing empty line.
      pos = end + 1;
    }
    Finish();
    return std::move(file_);
  }

 private:
  void Problem(TextPair message) { file_.problems.push_back({lineNumber_, std::move(message)}); }

  // The text of a line in UTF-8, with the code-page rules of the old layout.
  std::string Text(std::string_view line) {
    if (LooksLikeUtf8(line)) {
      Problem({"Zeile nicht in der DOS-Kodeseite (als UTF-8 gelesen)",
               "Riga non nella codifica DOS (letta come UTF-8)"});
      return std::string(line);
    }
    return store::OemTextToUtf8(line);
  }

  void Finish() {
    if (!current_) return;
    // The entry is detached before the validity test, so an invalid entry is dropped but still
    // ended.
    TaggedEntry entry = std::move(*current_);
    current_.reset();
    if (!valid_) return;
    for (std::string* text : {&entry.german, &entry.italian}) {
      // Only the CRLF appended after the last text line is removed.
      if (text->ends_with("\r\n")) text->resize(text->size() - 2);
    }
    // This is the running size at finishing time. It includes the tag line that started the next
    // entry, or the whole file for the last entry.
    entry.endOffset = file_.size;
    file_.entries.push_back(std::move(entry));
  }

  void Start(std::string code, bool withShortText) {
    Finish();
    current_.emplace();
    current_->line = lineNumber_;
    current_->withShortText = withShortText;
    // An invalid code still opens an entry, so its text lines are absorbed rather than reported as
    // text without a code.
    valid_ = TaggedStructure().IsValidCode(code);
    if (valid_) {
      current_->code = std::string(store::TrimTextRight(TaggedStructure().CodeToStorage(code)));
    } else {
      Problem({"Kode ist nicht korrekt: " + code, "Codice non corretto: " + code});
    }
    separators_ = 0;
    italian_ = false;
  }

  void Line(std::string_view line) {
    if (line.size() < 2 || line[0] != '@') {
      TextLine(line);
      return;
    }
    // With "/L" anywhere on the tag line, Italian starts at the second "@;" instead of the first.
    const bool withShortText = line.find("/L") != std::string_view::npos;
    switch (line[1]) {
      case '@': {
        // Example: "@@ 12.3" gives prefix "123", then "123000000", cut to "12300000".
        prefix_.clear();
        for (char c : Trim(line.substr(2))) {
          if (c != '.') prefix_ += c;
        }
        std::string code = prefix_ + "000000";
        code.resize(std::min<size_t>(code.size(), 8));
        Start(code, withShortText);
        break;
      }
      case '#':
      case '$': {
        // Example: prefix "123" and "@#45.6" give "123456". A blank after the dot adds nothing.
        std::string code = prefix_ + std::string(line.substr(2, 2));
        if (line.size() > 5 && line[4] == '.' && line[5] != ' ') code += line[5];
        Start(code, withShortText);
        // A position before any heading is rejected even if its code is valid.
        if (prefix_.empty() && valid_) {
          Problem({"Position ohne Überschrift", "Voce senza titolo"});
          valid_ = false;
        }
        break;
      }
      case ';':
        if (!current_) break;
        ++separators_;
        // Further separators do not switch back to German.
        if (separators_ == (current_->withShortText ? 2 : 1)) italian_ = true;
        break;
      case 'P':
        // Only a digit right after 'P' is read, cut at ';'. Outside an entry the line is ignored.
        if (current_ && line.size() > 2 && line[2] >= '0' && line[2] <= '9') {
          std::string_view number = line.substr(2);
          number = number.substr(0, number.find(';'));
          current_->priceLire = ParseAmount(number);
        }
        break;
      case 'U':
        if (current_) Units(line.substr(2));
        break;
      case 'C':
      case 'G':
      case 'S':
      case 'V':
        break;
      // 'C', 'G', 'S' and 'V' tags are silently ignored; every other tag is reported.
      default:
        Problem({"code not rec", "code not rec"});
    }
  }

  void Units(std::string_view rest) {
    // Example: "m2,x;mq,y" gives German "m2" and Italian "mq". Without ';' the Italian unit is
    // cleared.
    current_->unitGerman = Trim(Text(rest.substr(0, rest.find(','))));
    const size_t semicolon = rest.find(';');
    if (semicolon == std::string_view::npos) {
      current_->unitItalian.clear();
      return;
    }
    std::string_view italian = rest.substr(semicolon + 1);
    current_->unitItalian = Trim(Text(italian.substr(0, italian.find(','))));
  }

  void TextLine(std::string_view line) {
    // Before any entry, blank lines are ignored and others are reported.
    if (!current_) {
      if (!store::TrimText(line).empty()) {
        Problem({"Text ohne Kode", "Testo senza codice"});
      }
      return;
    }
    std::string& target = italian_ ? current_->italian : current_->german;
    target += Text(line);
    // Every text line gets CRLF; Finish removes the last one.
    target += "\r\n";
  }

  TaggedFile file_;
  std::optional<TaggedEntry> current_;
  bool valid_ = false;
  std::string prefix_;
  int separators_ = 0;
  bool italian_ = false;
  int lineNumber_ = 0;
};

}  // namespace

// A fresh Reader per call, so no state carries between files.
TaggedFile ReadTaggedFile(std::string_view bytes) { return Reader().Read(bytes); }

}  // namespace valmor::texts
