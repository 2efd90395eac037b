// valmor-cli print: documents of a project written as the program prints
// them, as Rich Text or converted by the word processor.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include "command.h"
#include "estimate/list_columns.h"
#include "estimate/position_list.h"
#include "estimate_print_source.h"
#include "estimate_project.h"
#include "foundation/active_code_structure.h"
#include "platform/files/file_ops.h"
#include "print_book.h"
#include "print_catalogue.h"
#include "print_lists.h"
#include "print_new_prices.h"
#include "print_price_list.h"
#include "print_quantities.h"
#include "print_register.h"
#include "print_statement.h"
#include "reports/cost_estimate_project.h"
#include "reports/list_print.h"
#include "reports/rtf_sinks.h"
#include "reports/rtf_title_pages.h"
#include "reports/variant_comparison_report.h"
#include "reports/word_bridge.h"
#include "shell/settings.h"

namespace valmor::cli {
namespace {

namespace fs = std::filesystem;

// Usage text shared by every document kind. It is printed on argument errors and handed to the
// command registration and to each printout writer.
constexpr const char* kUsageText =
    "print cost-estimate PROJECTDIR --variant N [--lang de|it|both] [--tables]\n"
    "      [--output FILE.rtf|FILE.pdf|FILE.odt] [--texts DIR] [--projects DIR]\n"
    "      the cost estimate of the variant with the options stored by its window (section\n"
    "      \"KostenSet\") and the project's page layout; --lang both prints it bilingual,\n"
    "      German first; --tables sets the bilingual texts side by side in the horizontal\n"
    "      table (landscape), which keeps the stored currency and numbering (the vertical\n"
    "      table would force euro); PDF and ODT are converted by LibreOffice; without\n"
    "      --output the Rich Text goes to standard output\n"
    "print price-list|planned|bill PROJECTDIR --variant N [--lang de|it|both]\n"
    "      [--tables|--vertical] [--output FILE...]\n"
    "      the price list (every unit price in figures and in words), the list of planned\n"
    "      positions or the bill of quantities (quantities with blank fields for the\n"
    "      bidder's prices) of the variant, with the options stored by its window\n"
    "      (sections \"PreisSet\", \"VerzSet\", \"LeistSet\") and the project's page layout\n"
    "      (\"RtfPrz\", \"RtfVerz\", \"RtfLeist\"); --lang both prints it bilingual without\n"
    "      table, --tables in the horizontal table (landscape), --vertical in the vertical\n"
    "      table (always in euro)\n"
    "print quantities PROJECTDIR --variant N [--lang de|it|both] [--tables] [--all-labels]\n"
    "      [--output FILE.rtf|FILE.pdf|FILE.odt] [--texts DIR] [--projects DIR]\n"
    "      the quantity calculation of the variant: every position with its measurement\n"
    "      lines and total quantity, with the options stored by its window (section\n"
    "      \"MassenSet\") and the project's page layout \"RtfMss\"; --lang both prints it\n"
    "      bilingual, German first; --tables sets the two texts beside the code in the\n"
    "      vertical table (German first, no running numbers); --all-labels prints every\n"
    "      label line of the measurements and applies no label filter\n"
    "print comparison PROJECTDIR --variant A --with B [--lang de|it|both]\n"
    "      [--output FILE.rtf|FILE.pdf|FILE.odt]\n"
    "      the comparison of variant A (the original) with variant B (the new one): every\n"
    "      position of either with both variants' quantities, prices and amounts and the\n"
    "      difference, the sums of both, and the summary of each variant side by side; with\n"
    "      the options stored by its window (section \"VarSet\") and the cost estimate's page\n"
    "      layout; --lang both prints it bilingual, German first\n"
    "print list PROJECTDIR --variant N [--positions] [--lang de|it] [--output FILE...]\n"
    "      the variant's estimate list as the editor's \"Liste drucken\" prints it, with every\n"
    "      row or with --positions the positions only\n"
    "print book PROJECTDIR --statement S [--lang de|it|both] [--output FILE...]\n"
    "      [--from N] [--to N] [--labels TEXT] [--annex TEXT] [--continuous]\n"
    "      [--new-price-codes]\n"
    "      the measurement book of progress statement S, every entry (or --from and --to),\n"
    "      dated as its last one, with the options stored by its window (section \"MsbuSet\",\n"
    "      which --continuous and --new-price-codes tick) and the project's page layout\n"
    "      \"RtfMsbu\"; --labels filters the lines as \"Kürzel\" does; --lang both prints\n"
    "      descriptions, headings and closing lines in both languages, German first\n"
    "print lists PROJECTDIR --statement S [--kind daywork|rental] [--list L]\n"
    "      [--lang de|it|both] [--output FILE...] [--annex TEXT] [--currency lire|euro]\n"
    "      [--new-price-codes]\n"
    "      the daywork and rental lists of progress statement S (or of one kind, or list L\n"
    "      only) in one document, each with its title page and dated as the end of its\n"
    "      period, with the option stored by their window (section \"RegieSet\", which\n"
    "      --new-price-codes ticks) and the project's page layout \"RtfRegie\"; amounts in\n"
    "      euro unless --currency lire; --lang both prints every list in German, then in\n"
    "      Italian\n"
    "print statement PROJECTDIR --statement S [--lang de|it|both] [--output FILE...]\n"
    "      [--format plain|bilingual|vertical] [--summing|--no-summing] [--final]\n"
    "      [--filter TAG] [--annex TEXT] [--currency lire|euro] [--new-price-codes]\n"
    "      progress statement S computed from the measurement books, the daywork and\n"
    "      rental lists and the project's percentages, dated as its last measurement, with\n"
    "      the options stored by its window (section \"SalSet\": summing and new-price\n"
    "      codes) and the project's page layout \"RtfReg\"; --format plain writes no table,\n"
    "      vertical the one-language table (the default), bilingual the landscape table in\n"
    "      both languages (the default with --lang both; always in euro); --final prints\n"
    "      the final statement; --filter filters the lines as \"Kürzel\" does. Once the\n"
    "      document is written the statement's totals are stored in the description file,\n"
    "      and later statements whose totals rest on changed ones are named\n"
    "print register PROJECTDIR --statement S [--lang de|it|both] [--output FILE...]\n"
    "      [--format plain|table] [--full] [--paid] [--filter TAG] [--annex TEXT]\n"
    "      [--currency lire|euro] [--new-price-codes]\n"
    "      [--compare [--variant V] [--new-prices-in-variant]]\n"
    "      the accounting register of progress statement S: every measurement-book entry\n"
    "      with its running number across the statements, each statement's total carried\n"
    "      to the next, then the totals down to the contractor's net credit after the\n"
    "      certified payments and the guarantee withholding; with the options stored by\n"
    "      its window (section \"RegSet\", which --full, --paid and --new-price-codes\n"
    "      tick) and the project's page layout \"RtfMsbu\"; the one-language table\n"
    "      (landscape) unless --format plain, the bilingual table with --lang both (always\n"
    "      in euro); --full prints the sections of statements 1 to S, not only S; --paid\n"
    "      puts the amounts in the paid column and counts certificate S as paid. Earlier\n"
    "      statements whose stored totals no longer match their books are named; --compare\n"
    "      appends the comparison table (\"Vergleichaufstellung\"): each position of\n"
    "      variant V (0, the original, by default) under --filter with its estimated and\n"
    "      executed quantity up to S (books, daywork and rental lists) and their\n"
    "      differences in quantity and amount, then the new prices with no estimate,\n"
    "      left out with --new-prices-in-variant\n"
    "print summary PROJECTDIR --statement S [--lang de|it] [--output FILE...]\n"
    "      [--with-lists] [--dates] [--annex TEXT] [--currency lire|euro]\n"
    "      [--new-price-codes]\n"
    "      the summary of the accounting register: the entries of books 1 to S regrouped by\n"
    "      position in code order, each with its register numbers and quantities and a line\n"
    "      per statement with the cumulative quantity and amount; --with-lists adds the\n"
    "      daywork and rental entries, --dates the date of each entry (options stored by\n"
    "      its window: section \"SommSet\"; page layout \"RtfSum\")\n"
    "print new-prices PROJECTDIR [--output FILE.rtf] [--from N] [--to N] [--number N]\n"
    "      [--date DD.MM.YYYY] [--increase AMOUNT] [--contract C]\n"
    "      the minute of new prices (\"neupreis.rtf\" of the program-files folder, else the\n"
    "      one shipped with the program) with the new prices numbered N (from the first\n"
    "      to the last by default), the protocol number, date (today by default), the\n"
    "      amount of the cost increase and supplementary contract C (1 by default); a\n"
    "      range whose end lies before its start is refused; faults of the template go to\n"
    "      standard error with their line (exit status 1)";

// One flag per document kind, set from args[0]. The cost estimate is printed when none of them is
// set. Arguments that are not consumed here go to projectArgs.
struct PrintArgs {
  bool list = false;           // "list" instead of "cost-estimate"
  bool quantities = false;     // "quantities": the quantity calculation
  bool allLabels = false;      // quantities: --all-labels
  bool book = false;           // "book": the measurement-book printout
  bool lists = false;          // "lists": the daywork and rental list printouts
  bool statement = false;      // "statement": the progress statement
  bool registerBook = false;   // "register": the accounting register
  bool summary = false;        // "summary": the register summary
  bool comparison = false;     // "comparison": two variants side by side
  // -1 means --with was not given; ParsePrintArgs refuses a comparison left at -1.
  int withVariant = -1;        // comparison: --with B
  bool positionsOnly = false;  // list: --positions
  bool priceList = false;      // "price-list", "planned" or "bill"
  // Filled by PriceListModeOf when args[0] names a price-list kind.
  PriceListMode mode = PriceListMode::kPriceList;
  bool vertical = false;  // price lists: --vertical
  // Set by "--lang both", which also puts "--lang de" into projectArgs so that the project opens
  // in German.
  bool bilingual = false;
  // Accepted only for the cost estimate, the price lists and the quantities; for other kinds
  // "--tables" is passed on in projectArgs.
  bool tables = false;
  std::string output;
  // Handed to OpenFromArgs or to the printout writer, which parse them further.
  std::vector<std::string> projectArgs;  // for the project opening
};

// Returns false with a message in `error` when the document kind is unknown, --with is bad, or a
// comparison lacks --with.
bool ParsePrintArgs(const std::vector<std::string>& args, PrintArgs& out, std::string& error) {
  // "new-prices" and "catalogue" appear in the message but fail this test; Run handles them before
  // calling here.
  if (args.empty() || (args[0] != "cost-estimate" && args[0] != "quantities" &&
                       args[0] != "list" && args[0] != "book" &&
                       args[0] != "lists" && args[0] != "statement" && args[0] != "register" &&
                       args[0] != "summary" && args[0] != "comparison" &&
                       !PriceListModeOf(args[0], out.mode))) {
    // The comma expression stores the message and then yields false.
    return error =
               "the document must be cost-estimate, price-list, planned, bill, quantities, "
               "comparison, list, book, lists, statement, register, summary, new-prices or "
               "catalogue",
           false;
  }
  // PriceListModeOf is asked again, so mode is set for price-list kinds and priceList is true only
  // for them.
  out.priceList = PriceListModeOf(args[0], out.mode);
  out.comparison = args[0] == "comparison";
  out.list = args[0] == "list";
  out.quantities = args[0] == "quantities";
  out.book = args[0] == "book";
  out.lists = args[0] == "lists";
  out.statement = args[0] == "statement";
  out.registerBook = args[0] == "register";
  out.summary = args[0] == "summary";
  // An option specific to one document kind is consumed only for that kind. Every other argument,
  // including unknown ones, goes to projectArgs in its order.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (out.list && arg == "--positions") {
      out.positionsOnly = true;
    } else if (out.priceList && arg == "--vertical") {
      out.vertical = true;
    } else if (out.quantities && arg == "--all-labels") {
      out.allLabels = true;
    } else if (out.comparison && arg == "--with") {
      // A --with given as the last argument reads as empty and is refused.
      const std::string value = i + 1 < args.size() ? args[++i] : std::string();
      char* end = nullptr;
      const long variant = std::strtol(value.c_str(), &end, 10);
      // strtol must consume the whole value. "3x" stops at 'x' and is refused, as are "-1" and
      // "25"; "24" passes.
      if (value.empty() || *end != '\0' || variant < 0 || variant > 24) {
        return error = "--with needs a variant number from 0 to 24", false;
      }
      out.withVariant = static_cast<int>(variant);
    } else if (!out.list && !out.book && !out.lists && !out.statement && !out.registerBook &&
               !out.summary && !out.comparison && arg == "--tables") {
      out.tables = true;
    } else if (arg == "--output" && i + 1 < args.size()) {
      out.output = args[++i];
    } else if (arg == "--lang" && i + 1 < args.size() && args[i + 1] == "both") {
      out.bilingual = true;
      out.projectArgs.insert(out.projectArgs.end(), {"--lang", "de"});
      ++i;
    } else {
      out.projectArgs.push_back(arg);
    }
  }
  // Checked after the loop, so --with may stand anywhere among the arguments.
  if (out.comparison && out.withVariant < 0) {
    return error = "comparison needs --with B, the variant to compare with", false;
  }
  return true;
}

// The format of an output file by its extension; false for others.
bool OutputFormat(const std::string& path, office::DocumentFormat& format) {
  // The extension is lowercased, so "REPORT.PDF" is accepted as PDF.
  std::string ext = fs::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".rtf")
    format = office::DocumentFormat::Rtf;
  else if (ext == ".pdf")
    format = office::DocumentFormat::Pdf;
  else if (ext == ".odt")
    format = office::DocumentFormat::Odt;
  else
    return false;
  return true;
}

// The variant's estimate list with its columns and footer, titled with the
// project code and the variant's tab caption as the editor prints it.
bool WriteEstimateList(EstimateProject& project, const EstimateArgs& parsed, bool positionsOnly,
                       RtfOutput& document, std::string& name) {
  // Fails when the variant's rows cannot be read; the caller then reports a read error.
  TTreeRows rows;
  if (!estimate::BuildPositionList(rows, parsed.variant, project.Source())) return false;
  const Language language = parsed.language;
  TListDocument list;
  // Variant 0 is captioned as the original and kBasePriceList as the base price list; any other
  // number, say 3, gives "Variante 3".
  const std::string variant =
      parsed.variant == 0 ? PickText("Ursprünglich", "Originale", language)
      : parsed.variant == store::kBasePriceList
          ? PickText("Grundpreis", "Elenco prezzi", language)
          : PickText("Variante ", "Variante ", language) + std::to_string(parsed.variant);
  list.title = project.Record().projkode + ": " + variant;
  list.pageWord = PickText("Seite", "Pagina", language);
  list.positionsOnly = positionsOnly;
  const std::vector<std::string> headings = PieceTexts(estimate::kEstimateColumns, language);
  // Each heading becomes a column with its index, text and width. The two flags are set for
  // columns from kColQuantity on and for the code column. Each column also gets an empty footer
  // cell, so footer indexes match column indexes.
  for (std::size_t i = 0; i < headings.size(); ++i) {
    const int column = static_cast<int>(i);
    list.columns.push_back({column, headings[i], estimate::kEstimateColumnWidths[i],
                            column >= estimate::kColQuantity, column == estimate::kColCode});
    list.footer.emplace_back();
  }
  // Only the price and total columns carry footer text: the label and the sum of the rows.
  list.footer[estimate::kColPrice] = PickText("Gesamt:", "Totale:", language);
  list.footer[estimate::kColTotal] = estimate::FooterTotal(rows);
  document = WriteListDocument(rows, list, ApproximateFontMetrics());
  // For example, variant 3 printed in German is named "Liste_3.rtf".
  name = PickText("Liste_", "Lista_", language) + std::to_string(parsed.variant) + ".rtf";
  return true;
}

// The cost estimate of the variant with the options stored by its window.
int WriteCostEstimate(EstimateProject& project, const EstimateArgs& parsed, const PrintArgs& print,
                      RtfOutput& document, std::string& name) {
  // The stored window options are loaded first; the variant, language and bilingual settings from
  // the command line then override them.
  name = CostEstimateFileName(parsed.variant, parsed.language);
  TCostEstimateOptions options = LoadCostEstimateOptions(project.User().Options(), project.Title());
  options.variant = parsed.variant;
  options.language = parsed.language;
  options.bilingual = print.bilingual;
  // The horizontal table is used only when --lang both and --tables are both given; --tables alone
  // leaves no table.
  options.layout =
      print.bilingual && print.tables ? BilingualLayout::kHorizontal : BilingualLayout::kNoTable;

  EstimatePrintFiles files(project);
  // BuildEstimateReport receives the report builder as a callback and fills `document`; its status
  // is returned unchanged.
  return BuildEstimateReport(
      parsed.language, files, print.output, name,
      [&](TCostEstimateSource& source) { return BuildCostEstimate(options, source); }, document);
}

// The comparison of the variant with --with B, with the options stored by
// its window.
int WriteComparison(EstimateProject& project, const EstimateArgs& parsed, const PrintArgs& print,
                    RtfOutput& document, std::string& name) {
  name = VariantComparisonFileName(parsed.variant, print.withVariant, parsed.language);
  TVariantComparisonOptions options;
  options.estimate.language = parsed.language;
  // The fields set after this read take the command-line values whatever the stored options hold.
  ReadComparisonOptions(project.User().Options(), options);
  options.estimate.variant = parsed.variant;
  options.secondVariant = print.withVariant;
  options.estimate.bilingual = print.bilingual;

  EstimatePrintFiles files(project);
  TCostEstimateSource source = files.Source(name, print.output);
  const TVariantComparisonResult result = BuildVariantComparison(options, source);
  // Any status other than kOk prints its message in the chosen language. When there is unreadable
  // text, it is printed as a second line.
  if (result.status != TVariantComparisonStatus::kOk) {
    std::cerr << "valmor-cli print: "
              << VariantComparisonStatusMessage(result.status, parsed.language) << "\n";
    if (!result.unreadable.empty()) std::cerr << "valmor-cli print: " << result.unreadable << "\n";
    return kFailure;
  }
  document = result.document;
  return kOk;
}

// The document to standard output (no `output`) or to the file, converted
// by the word processor for PDF and ODT.
int Output(const RtfOutput& document, const std::string& name, const std::string& output,
           office::DocumentFormat format, Interaction& ui) {
  // Without --output the RTF goes to standard output; a failed stream gives kFailure.
  if (output.empty()) {
    std::cout << document.Bytes();
    return std::cout.good() ? kOk : kFailure;
  }
  const TextPair failed{"Das Dokument konnte nicht geschrieben werden",
                        "Non è stato possibile scrivere il documento"};
  // Every failure message is printed in German and Italian, separated by " / ".
  const auto fail = [&](const TextPair& reason) {
    std::cerr << "valmor-cli print: " << reason.german << " / " << reason.italian << "\n";
    return kFailure;
  };
  TextPair saveError;
  if (format == office::DocumentFormat::Rtf) {
    // RTF output is saved directly, and any error is reported through the text SaveRtfDocument
    // returns.
    return SaveRtfDocument(document, output, &saveError) ? kOk : fail(saveError);
  }
  // The word processor converts a Rich Text file written beside the target.
  const fs::path target = fs::absolute(output);
  // For "out/report.pdf" the working file is "out/report.valmor-tmp.rtf", in the same folder as
  // the target.
  const fs::path working = target.parent_path() / (target.stem().string() + ".valmor-tmp.rtf");
  if (!SaveRtfDocument(document, working, &saveError)) return fail(saveError);
  WordBridge bridge(ui);
  bridge.SetDocument(working, name);
  // The conversion is attempted only when the word processor is available; otherwise the bridge
  // reports it missing and the result counts as failed.
  const bool converted = bridge.OfficeAvailable() ? bridge.SaveAs(format, target) : false;
  if (!bridge.OfficeAvailable()) bridge.ReportOfficeMissing();
  std::error_code ignored;
  // The working RTF is removed whether or not the conversion worked, and errors from the removal
  // are ignored.
  fs::remove(working, ignored);
  return converted ? kOk : fail(failed);
}

// A printout written as it is made, never held whole: `write` streams it
// into standard output (no `output`) or into the file, which is put in
// place only when the document is complete; PDF and ODT are converted by
// the word processor from a Rich Text file written beside the target.
using StreamedPrintout = std::function<int(RtfSink& sink, std::string& name)>;
// Runs `write` into a sink chosen by the output and format, then converts to PDF or ODT when
// needed. A failure status from `write` is returned as it stands.
int StreamOutput(const StreamedPrintout& write, const std::string& output,
                 office::DocumentFormat format, EstimateProject& project) {
  std::string name;
  if (output.empty()) {
    RtfStreamSink sink(std::cout);
    const int status = write(sink, name);
    // A writer that succeeds while standard output has failed still yields kFailure.
    return status == kOk && !std::cout.good() ? kFailure : status;
  }
  const fs::path target = fs::absolute(output);
  const bool rtf = format == office::DocumentFormat::Rtf;
  // RTF is written straight to the target; PDF and ODT first go to a working RTF beside it.
  const fs::path file =
      rtf ? target : target.parent_path() / (target.stem().string() + ".valmor-tmp.rtf");
  {
    // The sink's scope ends before the conversion, so it is destroyed before the word processor
    // reads the file.
    RtfFileSink sink(file);
    if (const int status = write(sink, name); status != kOk) return status;
    // Commit runs only after the writer succeeded; when it fails, the file-opening message is
    // printed in both languages.
    if (!sink.Commit()) {
      const TextPair reason = FileOpeningError();
      std::cerr << "valmor-cli print: " << reason.german << " / " << reason.italian << "\n";
      return kFailure;
    }
  }
  if (rtf) return kOk;
  // The bridge uses the project's interaction object for its messages.
  WordBridge bridge(project.Ui());
  bridge.SetDocument(file, name);
  const bool converted = bridge.OfficeAvailable() ? bridge.SaveAs(format, target) : false;
  if (!bridge.OfficeAvailable()) bridge.ReportOfficeMissing();
  std::error_code ignored;
  // The working RTF is removed in every case, and errors from the removal are ignored.
  fs::remove(file, ignored);
  if (converted) return kOk;
  std::cerr << "valmor-cli print: Das Dokument konnte nicht geschrieben werden / "
               "Non è stato possibile scrivere il documento\n";
  return kFailure;
}

// Dispatch order: new-prices and catalogue parse their own arguments. Book, lists, register and
// summary are streamed. The statement is built whole. All remaining kinds first open the project
// here and are then written by Output.
int Run(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "new-prices") {
    return RunNewPricesPrint(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  PrintArgs print;
  std::string error;
  office::DocumentFormat format = office::DocumentFormat::Rtf;
  // The catalogue keeps only --output and "--lang both" for itself; every other argument is left
  // to WriteCataloguePrintout.
  if (!args.empty() && args[0] == "catalogue") {
    // The output and --lang both as for the other documents; the rest is the list's.
    PrintArgs own;
    std::vector<std::string> rest;
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--output" && i + 1 < args.size()) {
        own.output = args[++i];
      } else if (args[i] == "--lang" && i + 1 < args.size() && args[i + 1] == "both") {
        own.bilingual = true;
        rest.insert(rest.end(), {"--lang", "de"});
        ++i;
      } else {
        rest.push_back(args[i]);
      }
    }
    // An --output whose extension is not .rtf, .pdf or .odt is a usage error.
    if (!own.output.empty() && !OutputFormat(own.output, format)) {
      std::cerr << "valmor-cli print: --output needs a file ending in .rtf, .pdf or .odt\n"
                << "Usage: valmor-cli " << kUsageText << "\n";
      return kUsage;
    }
    // Not opened; it only supplies the interaction object that StreamOutput gives the word
    // processor bridge.
    EstimateProject project;  // the messages of the word processor bridge
    bool damaged = false;
    const int status = StreamOutput(
        [&](RtfSink& sink, std::string&) {
          return WriteCataloguePrintout(rest, own.bilingual, own.output, kUsageText, sink,
                                        damaged);
        },
        own.output, format, project);
    // A catalogue written with damaged data still exits with kFailure, even though the output was
    // produced.
    return status == kOk && damaged ? kFailure : status;
  }
  // The comma expression sets the extension message only when OutputFormat fails and then yields
  // true, so both kinds of error share one usage report.
  if (!ParsePrintArgs(args, print, error) ||
      (!print.output.empty() && !OutputFormat(print.output, format) &&
       (error = "--output needs a file ending in .rtf, .pdf or .odt", true))) {
    std::cerr << "valmor-cli print: " << error << "\nUsage: valmor-cli " << kUsageText << "\n";
    return kUsage;
  }
  // The streamed kinds pass projectArgs to their writer, which opens `project` itself;
  // StreamOutput uses that same project for the bridge.
  if (print.book) {
    EstimateProject project;
    return StreamOutput(
        [&](RtfSink& sink, std::string& name) {
          return WriteBookPrintout(print.projectArgs, print.bilingual, print.output, kUsageText,
                                   project, sink, name);
        },
        print.output, format, project);
  }
  if (print.lists) {
    EstimateProject project;
    return StreamOutput(
        [&](RtfSink& sink, std::string& name) {
          return WriteListsPrintout(print.projectArgs, print.bilingual, print.output, kUsageText,
                                    project, sink, name);
        },
        print.output, format, project);
  }
  if (print.registerBook) {
    EstimateProject project;
    return StreamOutput(
        [&](RtfSink& sink, std::string& name) {
          return WriteRegisterPrintout(print.projectArgs, print.bilingual, print.output,
                                       kUsageText, project, sink, name);
        },
        print.output, format, project);
  }
  if (print.summary) {
    EstimateProject project;
    return StreamOutput(
        [&](RtfSink& sink, std::string& name) {
          return WriteSummaryPrintout(print.projectArgs, print.output, kUsageText, project, sink,
                                      name);
        },
        print.output, format, project);
  }
  // The statement is built whole. keepTotals runs only after Output succeeded, and its result
  // becomes the exit status; a failed print leaves the stored totals untouched.
  if (print.statement) {
    EstimateProject project;
    RtfOutput document;
    std::string name;
    std::function<int()> keepTotals;
    int status = WriteStatementPrintout(print.projectArgs, print.bilingual, print.output,
                                        kUsageText, project, document, name, keepTotals);
    if (status == kOk) status = Output(document, name, print.output, format, project.Ui());
    return status == kOk ? keepTotals() : status;
  }
  EstimateArgs parsed;
  EstimateProject project;
  // Zero or more means the command is already finished (a usage error or a failed opening); a
  // negative status continues with the open project.
  if (const int status = OpenFromArgs(print.projectArgs, "print", kUsageText, parsed, project);
      status >= 0) {
    return status;
  }

  // Codes are printed as the print menu's "Nullen am Ende der Kodes nicht
  // drucken" ("prtcorti") asks, as in the program.
  SetSuppressTrailingZeros(project.User().Registry().ReadString("interface", "prtcorti", "0") ==
                           "1");
  RtfOutput document;
  std::string documentName;
  if (print.list) {
    if (!WriteEstimateList(project, parsed, print.positionsOnly, document, documentName)) {
      std::cerr << "valmor-cli print: "
                << PickText("Fehler beim Lesen", "Errore in lettura", parsed.language) << "\n";
      return kFailure;
    }
  } else if (print.priceList) {
    // --vertical wins over --tables; with neither, the price list has no table.
    const BilingualLayout layout = print.vertical ? BilingualLayout::kVertical
                                   : print.tables ? BilingualLayout::kHorizontal
                                                  : BilingualLayout::kNoTable;
    if (const int status = WritePriceList(project, parsed, print.mode, print.bilingual, layout,
                                          print.output, document, documentName);
        status != kOk) {
      return status;
    }
  } else if (print.quantities) {
    // The quantity calculation gets the command-line flags together with the output path.
    const QuantityPrintFlags flags{print.bilingual, print.tables, print.allLabels, print.output};
    if (const int status =
            WriteQuantityCalculation(project, parsed, flags, document, documentName);
        status != kOk) {
      return status;
    }
  } else if (print.comparison) {
    if (const int status = WriteComparison(project, parsed, print, document, documentName);
        status != kOk) {
      return status;
    }
  } else if (const int status = WriteCostEstimate(project, parsed, print, document, documentName);
             status != kOk) {
    return status;
  }
  // Every document built in memory above ends here, going to standard output or to the file and
  // converted when needed.
  return Output(document, documentName, print.output, format, project.Ui());
}

// Registers "print" with its usage text and Run.
const CliCommand kPrintCommand("print", kUsageText, Run);

}  // namespace
}  // namespace valmor::cli
