/*
 * Copies a numbered range of measurement entries from a source book (of any slot) into the
 * context's book of slot 0. `ImportBookEntries` builds a one-shot `BookEntriesRun`, which first
 * checks the range and the date in `Valid`, then runs `Walk` inside `RunWithBackup`, so that an
 * interruption or a failed step ends with the book restored. Each copied entry gets the target's
 * currency, price, date and next number, and is appended; the result carries the counts and the
 * outcome.
 */
#include "accounting/book_entries_import.h"

#include "accounting/copied_lines.h"
#include "accounting/entry_numbering.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "store/backup_files.h"

namespace valmor::accounting {
namespace {

using estimate::ImportAnswer;
using estimate::ImportOutcome;

// The price of the code's first entry in books k, k - 1, ..., 1 of the
// open project, in the books' currency; empty when none holds it.
std::optional<double> PriceInTargetBooks(BookContext& context, const std::string& code) {
  // Searches from the target book down to book 1, so a price already booked in the target book
  // wins over one from older books.
  for (int book = context.book; book >= 1; --book) {
    store::TMsbu entry;
    entry.code = code;
    if (context.books.WalkByCode(store::TMsbuDB::WalkFrom::kCode, book, entry, 0)) {
      return ToCurrency(entry.euro, context.books.Euro(0), entry.price);
    }
  }
  return std::nullopt;
}

class BookEntriesRun {
 public:
  BookEntriesRun(BookContext& context, const BookEntriesImport& import,
                 estimate::ImportQuestions& questions)
      : c_(context), import_(import), questions_(questions) {}

  BookImportResult Run();

 private:
  bool Valid();
  bool Walk();
  // false when the run is to stop (interrupted or failed).
  bool Copy(int number);

  BookContext& c_;
  const BookEntriesImport& import_;
  estimate::ImportQuestions& questions_;
  BookImportResult result_;
  int to_ = 0;
  CalendarDate date_;
  bool interrupted_ = false;
};

bool BookEntriesRun::Valid() {
  if (import_.sourceSlot == 0 && import_.sourceBook == c_.book) {
    c_.ui.ShowError(UiText("Das Maßbuch kann nicht aus sich selbst importiert werden",
                           "Il libretto non può essere importato da se stesso"));
    return false;
  }
  const int last = SourceBookLastNumber(c_.books, import_.sourceBook, import_.sourceSlot);
  // A `to` of 0 means up to the last entry; for example, with from 3, to 0 and a last number of
  // 10, entries 3 to 10 are copied.
  to_ = import_.to == 0 ? last : import_.to;
  if (last == 0) {
    c_.ui.ShowWarning(
        UiText("Keine entsprechende Messung gefunden.", "Nessuna registrazione corrispondente"));
    result_.outcome = ImportOutcome::kNothingFound;
    return false;
  }
  const std::string range = std::to_string(last);
  for (const int number : {import_.from, to_}) {
    if (number < 1 || number > last) {
      c_.ui.Beep();
      c_.ui.SetStatusText(UiText("Nr. muss zwischen 1 und " + range + " liegen",
                                 "No tra 1 e " + range));
      return false;
    }
  }
  if (to_ < import_.from) {
    c_.ui.Beep();
    c_.ui.SetStatusText(UiText("Erste Nr. > als letzte", "Primo numero > del finale"));
    return false;
  }
  const int books = c_.books.BookCount(0);
  // Refuses silently, leaving the outcome at its default, when the context's book number lies
  // outside the books of slot 0.
  if (c_.book < 1 || c_.book > books) return false;
  // The target book exists: asking for its last entry writes nothing.
  const auto newest = c_.books.LastEntry(c_.book, 0);
  if (!newest) return false;
  // Without a given date, copies take the date of the target book's newest entry; a given date
  // earlier than that entry's date is refused, and an unset date on either side skips the check.
  date_ = import_.date ? *import_.date : newest->date;
  if (!newest->date.IsNone() && !date_.IsNone() &&
      DateToEngine(date_) < DateToEngine(newest->date)) {
    const std::string shown = FormatDate(Languages().uiLanguage, newest->date);
    c_.ui.Beep();
    c_.ui.SetStatusText(
        UiText("Datum muss nach dem " + shown + " liegen", "Data deve essere posteriore al " + shown));
    return false;
  }
  return true;
}

bool BookEntriesRun::Copy(int number) {
  store::TMsbu source;
  // An entry that cannot be read counts as skipped and does not stop the run.
  if (!c_.books.ReadEntry(import_.sourceBook, number, true, source, nullptr, import_.sourceSlot)) {
    ++result_.skipped;
    return true;
  }
  questions_.ShowItem(std::to_string(number) + "  " + CodeToDisplay(source.code), "");
  if (import_.confirmEach) {
    const ImportAnswer answer = questions_.Ask(
        UiText("Messung einfügen?", "Inserire la registrazione?"));
    // Sets `interrupted_` and returns false in one step, so `Run` can report an interruption
    // rather than a failure.
    if (answer == ImportAnswer::kInterrupt) return !(interrupted_ = true);
    if (answer != ImportAnswer::kYes) {
      ++result_.skipped;
      return true;
    }
  }
  const auto lines = EntryLinesForBook(c_, import_.sourceBook, number, import_.sourceSlot);
  if (!lines) return false;
  store::TMsbu entry = source;
  const bool euro = c_.books.Euro(0);
  const auto booked = PriceInTargetBooks(c_, source.code);
  // Falls back to the source's own price converted to the target currency only when no book from
  // the target down to 1 holds the code.
  entry.price = booked ? *booked : ToCurrency(source.euro, euro, source.price);
  entry.euro = euro;
  entry.book = c_.book;
  entry.date = date_;
  entry.lines = lines->lines;
  entry.quantity = lines->quantity;
  // Page fields are cleared, and the number comes from the target's sequence; `kAppendRecord`
  // makes the write add a new record.
  entry.pageGerman = entry.pageItalian = 0;
  const auto next = NextEntryNumber(c_);
  if (!next) return false;
  entry.number = *next;
  entry.recordNumber = store::kAppendRecord;
  // When `FailureInjection::Step()` returns true, the copy fails in the same way as a failed
  // write, and the whole run is rolled back.
  if (store::FailureInjection::Step() || !c_.books.Write(entry, c_.ui, false)) return false;
  ++result_.copied;
  return true;
}

bool BookEntriesRun::Walk() {
  for (int number = import_.from; number <= to_; ++number) {
    if (questions_.Interrupted()) return !(interrupted_ = true);
    if (!Copy(number)) return false;
    // Lets pending interface messages run between entries, so that an interrupt request can be
    // seen on the next turn of the loop.
    c_.ui.LetPendingMessagesRun();
  }
  return !store::FailureInjection::Step() && c_.books.Sync();
}

BookImportResult BookEntriesRun::Run() {
  if (!Valid()) return result_;
  bool walked = false;
  const bool kept = c_.books.RunWithBackup(c_.ui, [&] {
    walked = true;
    return Walk();
  });
  if (kept) {
    result_.outcome = ImportOutcome::kCompleted;
    c_.ui.ShowInformation(UiText("Import beendet.", "Import completato."));
    return result_;
  }
  // The counts are cleared because nothing was kept; an interruption is reported only when `Walk`
  // actually ran, and every other refusal by `RunWithBackup` is reported as a failure.
  result_ = {};
  if (walked && interrupted_) {
    result_.outcome = ImportOutcome::kInterrupted;
    c_.ui.ShowInformation(UiText("Import unterbrochen: das Maßbuch ist unverändert.",
                                 "Importazione interrotta: il libretto è invariato."));
  } else {
    result_.outcome = ImportOutcome::kFailed;
    c_.ui.ShowError(
        UiText("Fehler beim Importieren: die alten Daten sind wiederhergestellt.",
               "Errore durante l'importazione: sono stati ripristinati i dati precedenti."));
  }
  return result_;
}

}  // namespace

int SourceBookLastNumber(store::TMsbuDB& books, int book, int slot) {
  // Returns 0 both for a book number outside the slot's books and for a book with no entries, so
  // `Valid` treats both as nothing found.
  if (book < 1 || book > books.BookCount(slot)) return 0;
  const auto last = books.LastEntry(book, slot);
  return last ? last->number : 0;
}

BookImportResult ImportBookEntries(BookContext& context, const BookEntriesImport& import,
                                   estimate::ImportQuestions& questions) {
  return BookEntriesRun(context, import, questions).Run();
}

}  // namespace valmor::accounting
