/*
 * Reads a legacy binary workbook cell by cell through freexl into a Workbook, normally inside a
 * forked child process. ReadHere does the reading and applies the size, cell and text limits.
 * ReadXls runs it in the child, which encodes the result with EncodeValues and writes it to a
 * pipe, while the parent collects the bytes, waits for the child and decodes them. A child that
 * crashes, exits with an error or sends bytes that do not decode gives the unreadable-file
 * message. When no pipe or child can be made, the file is read in this process.
 */
#include "platform/sheet/xls_reader.h"

#include <freexl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <string>
#include <system_error>

#include "platform/sheet/number_formats.h"
#include "platform/sheet/value_stream.h"

namespace valmor::sheet {

namespace {

// The largest sheet of the format.
constexpr unsigned kXlsRows = 65536;
constexpr unsigned kXlsColumns = 256;

// Owns a freexl handle and closes it on every return from ReadHere.
class Handle {
 public:
  ~Handle() {
    if (handle_) freexl_close(handle_);
  }
  // Lets "&handle" pass freexl_open the address of the held pointer, so the library fills it in
  // directly.
  const void** operator&() { return &handle_; }
  const void* get() const { return handle_; }

 private:
  const void* handle_ = nullptr;
};

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS" as a day count.
std::optional<double> SerialOfText(const char* text, unsigned char type) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // A time alone becomes a fraction of a day: "12:00:00" gives 43200 / 86400 = 0.5.
  if (type == FREEXL_CELL_TIME) {
    if (std::sscanf(text, "%d:%d:%d", &h, &mi, &s) != 3) return std::nullopt;
    return (h * 3600 + mi * 60 + s) / 86400.0;
  }
  // The time part is optional: when only three fields are read, hours, minutes and seconds stay 0.
  int n = std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
  if (n < 3 || y < 1900 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
  return SerialOfDate(y, mo, d) + (h * 3600 + mi * 60 + s) / 86400.0;
}

// Reads the file in this process.
ReadResult ReadHere(const std::filesystem::path& path, const ReadLimits& limits) {
  ReadResult result;
  const std::string name = path.filename().string();
  // Records the message and returns the result moved out; each use returns at once, so result is
  // not touched afterwards.
  auto fail = [&](const std::string& german, const std::string& italian) {
    result.error = {german, italian};
    return std::move(result);
  };
  std::error_code ec;
  // The size is checked before the library opens the file.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    return fail("Die Datei " + name + " kann nicht gelesen werden.",
                "Impossibile leggere il file " + name + ".");
  }
  if (size > limits.totalBytes) {
    return fail("Die Arbeitsmappe " + name + " ist zu groß zum Lesen.",
                "La cartella di lavoro " + name + " è troppo grande per essere letta.");
  }
  Handle handle;
  if (freexl_open(path.c_str(), &handle) != FREEXL_OK) {
    return fail("Die Datei " + name + " ist keine lesbare Excel-Arbeitsmappe (.xls).",
                "Il file " + name + " non è una cartella di lavoro Excel (.xls) leggibile.");
  }
  auto damaged = [&]() {
    return fail("Die Arbeitsmappe " + name + " ist beschädigt.",
                "La cartella di lavoro " + name + " è danneggiata.");
  };
  unsigned int sheets = 0;
  if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
    return damaged();
  Workbook book;
  std::size_t cells = 0;
  std::size_t textBytes = 0;
  // At most 1024 sheets are read, whatever count the file states.
  for (unsigned short index = 0; index < sheets && index < 1024; ++index) {
    const char* sheetName = nullptr;
    if (freexl_get_worksheet_name(handle.get(), index, &sheetName) != FREEXL_OK) return damaged();
    if (freexl_select_active_worksheet(handle.get(), index) != FREEXL_OK) return damaged();
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK) return damaged();
    // The sheet is added before the size check so that its name can appear in the message.
    Sheet& sheet = book.AddSheet(sheetName ? sheetName : "");
    if (rows > kXlsRows || columns > kXlsColumns) {
      return fail(
          "Das Blatt \"" + sheet.Name() + "\" der Arbeitsmappe " + name +
              " hat mehr Zeilen oder Spalten, als eine Arbeitsmappe fassen kann.",
          "Il foglio \"" + sheet.Name() + "\" della cartella di lavoro " + name +
              " ha più righe o colonne di quante ne possa contenere una cartella di lavoro.");
    }
    for (unsigned int row = 0; row < rows; ++row) {
      for (unsigned short column = 0; column < columns; ++column) {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(handle.get(), row, column, &value) != FREEXL_OK) return damaged();
        if (value.type == FREEXL_CELL_NULL) continue;
        // Only non-empty cells count against the cell limit.
        if (++cells > limits.cells) {
          return fail("Die Arbeitsmappe " + name + " ist zu groß zum Lesen.",
                      "La cartella di lavoro " + name + " è troppo grande per essere letta.");
        }
        switch (value.type) {
          case FREEXL_CELL_INT:
            sheet.SetNumber(row, column, value.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            sheet.SetNumber(row, column, value.value.double_value);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT: {
            // A null text becomes an empty text cell; text bytes count against the limit across
            // all sheets.
            std::string text = value.value.text_value ? value.value.text_value : "";
            textBytes += text.size();
            if (textBytes > limits.textBytes) {
              return fail("Die Arbeitsmappe " + name + " ist zu groß zum Lesen.",
                          "La cartella di lavoro " + name + " è troppo grande per essere letta.");
            }
            sheet.SetText(row, column, std::move(text));
            break;
          }
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME: {
            // The library hands dates over as text. A date that does not parse is kept as that
            // text, and a date with no text leaves the cell unset.
            auto serial = value.value.text_value ? SerialOfText(value.value.text_value, value.type)
                                                 : std::nullopt;
            if (serial) {
              sheet.SetDate(row, column, *serial);
            } else if (value.value.text_value) {
              sheet.SetText(row, column, value.value.text_value);
            }
            break;
          }
          // Other cell kinds are skipped.
          default:
            break;
        }
      }
    }
  }
  // A file with no sheet is reported as damaged.
  if (book.SheetCount() == 0) return damaged();
  result.workbook = std::move(book);
  return result;
}

}  // namespace

// The old binary format is read by a library that does not survive every
// damaged file. It runs in a child process, which hands the values back
// through a pipe: a file that brings it down is reported as unreadable and
// the program goes on.
ReadResult ReadXls(const std::filesystem::path& path, const ReadLimits& limits) {
  // One message for every failure the parent sees.
  const std::string name = path.filename().string();
  ReadResult failed;
  failed.error = {"Die Datei " + name + " ist keine lesbare Excel-Arbeitsmappe (.xls).",
                  "Il file " + name + " non è una cartella di lavoro Excel (.xls) leggibile."};
  int fds[2];
  // Without a pipe or a child, the file is read here, without a separate process around the
  // library.
  if (::pipe(fds) != 0) return ReadHere(path, limits);
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return ReadHere(path, limits);
  }
  // In the child, the read end is closed and the whole result, error included, is encoded and
  // written; a failed write ends the child with status 1.
  if (child == 0) {
    ::close(fds[0]);
    const std::string bytes = EncodeValues(ReadHere(path, limits));
    size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = ::write(fds[1], bytes.data() + written, bytes.size() - written);
      // _exit ends the child without running exit handlers or flushing stdio buffers copied from
      // the parent.
      if (n <= 0) ::_exit(1);
      written += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  // The parent has closed its write end, so read returns 0 once the child has ended. Reading
  // before waitpid keeps a child with more than a pipe's worth of bytes from blocking on write.
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    // A read interrupted by a signal is retried; any other error, or the end of the data, stops
    // reading.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  // Waiting is retried when a signal interrupts it.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal or with a nonzero status counts as an unreadable file, whatever
  // bytes arrived.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return failed;
  // Truncated or malformed bytes also give the unreadable-file message.
  std::optional<ReadResult> result = DecodeValues(bytes);
  if (!result) return failed;
  return std::move(*result);
}

}  // namespace valmor::sheet
