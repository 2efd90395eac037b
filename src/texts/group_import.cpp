/*
 * RunGroupImport walks a CodeRange over the other archive, reads each entry, and decides whether
 * to ask through the `ask` callback. It then writes the entry into the edited archive with its
 * price converted to that archive's currency. MessagePump keeps window messages flowing, and
 * `interrupted` is polled before each entry. The result counts the writes and says why the walk
 * stopped.
 */
#include "texts/group_import.h"

#include <chrono>

#include "foundation/active_code_structure.h"
#include "texts/code_range.h"

namespace valmor::texts {

TextPair OverwriteQuestion() {
  return {"Bestehende Position überschreiben?", "Sovrascrivere voce esistente?"};
}
TextPair InsertQuestion() { return {"Position einfügen?", "Inserire la voce?"}; }

namespace {

// Asks until the answer is usable: a new code must be valid and free.
ImportReply AskUntilUsable(CatalogueEditing& editing, store::TTextDB& texts,
                           ImportQuestion question, const ImportAsk& ask) {
  // kYes, kNo and kInterrupt are returned as given. A new code is asked again, with the reason in
  // `problem`, until it is valid and free.
  for (;;) {
    ImportReply reply = ask(question);
    if (reply.answer != ImportAnswer::kNewCode) return reply;
    if (!IsValidCode(reply.newCode)) {
      question.problem = {"Kode in nicht korrekt", "Codice scorretto"};
    } else if (texts.Exists(reply.newCode, editing.Edited())) {
      question.problem = {"Position schon vorhanden", "Voce già presente"};
    } else {
      return reply;
    }
  }
}

// Lets pending window messages run on the first call and then whenever
// 10 ms have passed since the last run.
class MessagePump {
 public:
  explicit MessagePump(Interaction& ui) : ui_(ui) {}
  void Run() {
    const auto now = std::chrono::steady_clock::now();
    // The first call always runs, and later calls within 10 ms return without running.
    if (ran_ && now - last_ < std::chrono::milliseconds(10)) return;
    ran_ = true;
    last_ = now;
    ui_.LetPendingMessagesRun();
  }

 private:
  Interaction& ui_;
  bool ran_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

GroupImportResult RunGroupImport(CatalogueEditing& editing, store::TTextDB& texts,
                                 store::TextKind other, const GroupImportOptions& options,
                                 const ImportAsk& ask, const ImportInterrupted& interrupted) {
  GroupImportResult result;
  if (!editing.CheckMayChange()) return result;
  const CodeRange range(options.fromCode, options.toCode);
  std::string code = range.First(texts, other);
  if (code.empty()) {
    result.noneFound = true;
    return result;
  }
  MessagePump pump(editing.Ui());
  for (; !code.empty(); code = range.After(texts, other, code)) {
    pump.Run();
    if (interrupted && interrupted(CodeToDisplay(code))) {
      result.interrupted = true;
      break;
    }
    auto text = texts.Read(code, other);
    if (!text) continue;
    ImportQuestion question{
        CodeToDisplay(code), ContentText(text->shortGerman, text->shortItalian), false, {}};
    const auto existing = texts.Read(code, editing.Edited());
    question.exists = existing.has_value();
    ImportReply reply{ImportAnswer::kYes, {}};
    // An existing code asks only when overwrite is off, and a new code asks only with confirmEach.
    // Example: existing code with overwrite on is written into its record without asking.
    if (question.exists ? !options.overwrite : options.confirmEach) {
      reply = AskUntilUsable(editing, texts, question, ask);
    }
    if (reply.answer == ImportAnswer::kInterrupt) {
      result.interrupted = true;
      break;
    }
    if (reply.answer == ImportAnswer::kNo) continue;
    // Taking the existing record numbers makes Write replace that record. A new code, or a code
    // not yet present, is appended instead.
    if (reply.answer == ImportAnswer::kYes && existing) {
      text->recordNumber = existing->recordNumber;
      text->italianRecordNumber = existing->italianRecordNumber;
    } else {
      if (reply.answer == ImportAnswer::kNewCode) text->code = CodeToStorage(reply.newCode);
      text->recordNumber = store::kAppendRecord;
      text->italianRecordNumber = store::kAppendRecord;
    }
    editing.ToArchiveCurrency(*text);
    // A failed write ends the import, and entries already written stay in the archive.
    if (!texts.Write(editing.Edited(), *text)) {
      result.failed = true;
      break;
    }
    ++result.written;
  }
  return result;
}

}  // namespace valmor::texts
