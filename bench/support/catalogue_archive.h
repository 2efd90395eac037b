#pragma once
// The catalogue of 30,000 entries the catalogue benchmarks share (new layout,
// Prov. BZ codes, two to six text lines per language, one entry in a
// thousand with rare words), made once per program in the temporary folder,
// and the reference they are measured against: one full read of its table.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "foundation/active_code_structure.h"
#include "platform/dbase/table.h"
#include "platform/interaction/scripted_interaction.h"
#include "store/main_db.h"
#include "store/text_bytes.h"
#include "store/text_db.h"
#include "bench_data.h"

namespace valmor::bench {

namespace fs = std::filesystem;
using valmor::store::TextKind;

inline constexpr int kEntries = 30000;

inline const char* const kWords[] = {"Beton",  "Stahl", "Schalung", "Mauerwerk", "Putz", "Estrich",
                              "Aushub", "Rohr",  "Kabel",    "Fliesen",   "Dach", "Fenster"};

struct Catalogue {
  valmor::store::TMainDB mainDb;
  valmor::ScriptedInteraction quiet;
  valmor::store::TTextDB texts{mainDb, quiet};
  fs::path table;

  Catalogue() {
    valmor::SetKeyFormat(valmor::kDefaultKeyFormat);
    const fs::path dir = fs::temp_directory_path() / "valmor_catalogue_bench";
    CopyBenchData("valmor_catalogue_bench_data_v1", dir, Fill);
    table = dir / "d" / "bench";
    texts.Open(table, TextKind::kStandard);
  }

  // Writes the catalogue into `dir` / "d" / "bench" through the text store.
  static void Fill(const fs::path& dir) {
    valmor::store::TMainDB mainDb;
    valmor::ScriptedInteraction quiet;
    valmor::store::TTextDB texts{mainDb, quiet};
    fs::create_directories(dir / "d");
    const fs::path table = dir / "d" / "bench";
    texts.Create(table, true, TextKind::kStandard, valmor::kDefaultKeyFormat, true);
    texts.Open(table, TextKind::kStandard);
    std::mt19937 rng(7);
    int written = 0;
    for (int a = 1; written < kEntries; ++a) {
      for (int b = 1; b <= 30 && written < kEntries; ++b) {
        for (int c = 1; c <= 10 && written < kEntries; ++c) {
          for (int d = 1; d <= 10 && written < kEntries; ++d, ++written) {
            char code[16];
            std::snprintf(code, sizeof code, "%02d%02d%02d%02d", a, b, c, d);
            valmor::store::TText text;
            text.code = code;
            const int lines = 2 + static_cast<int>(rng() % 5);
            for (int l = 0; l < lines; ++l) {
              text.fullGerman += std::string(l ? "\r\n" : "") + kWords[rng() % 12] +
                                 " nach Angabe der Bauleitung, Lieferung und Einbau " +
                                 std::to_string(rng() % 1000);
              text.fullItalian += std::string(l ? "\r\n" : "") +
                                  "fornitura e posa in opera secondo indicazioni " +
                                  std::to_string(rng() % 1000);
            }
            // One entry in a thousand holds the rare words.
            if (written % 1000 == 999) {
              text.fullGerman += " Sonderanfertigung, Mörtel";
              text.fullItalian += " su misura";
            }
            text.unitGerman = "m²";
            text.unitItalian = "mq";
            text.price = 10 + rng() % 5000 / 100.0;
            text.euro = true;
            texts.Write(TextKind::kStandard, text);
          }
        }
      }
    }
  }
};

inline Catalogue& Shared() {
  static Catalogue catalogue;
  return catalogue;
}

// Reads every record of the catalogue's table, every field and memo, in
// record order through a table handle of its own, and decodes the text;
// `zeroCopy` reads the character fields and the memo as views instead of
// copies.
inline size_t ReadWholeTable(bool zeroCopy) {
  Catalogue& catalogue = Shared();
  static std::unique_ptr<valmor::dbase::Table> table =
      valmor::dbase::Table::Open(catalogue.mainDb.Engine(), catalogue.table);
  valmor::dbase::Table& t = *table;
  const auto codice = t.Field("CODICE");
  const auto conc = t.Field("CONC");
  const auto prezzo = t.Field("PREZZO");
  const auto iseuro = t.Field("ISEURO");
  const auto ctesto = t.Field("CTESTO");
  const auto testo = t.Field("TESTO");
  size_t bytes = 0;
  for (uint32_t record = 1; record <= t.RecCount(); ++record) {
    t.Go(record);
    double price = t.Double(prezzo);
    bytes += static_cast<size_t>(price > 0) + (t.Char(conc) == 'T') + (t.Char(iseuro) == 'T');
    valmor::store::DecodedText text;
    if (zeroCopy) {
      bytes += t.StrView(codice).size();
      text = valmor::store::DecodeNewLayoutText(t.StrView(ctesto), t.MemoView(testo));
    } else {
      bytes += t.Str(codice).size();
      text = valmor::store::DecodeNewLayoutText(t.Str(ctesto), t.MemoStr(testo));
    }
    bytes += text.fullGerman.size() + text.fullItalian.size() + text.unitGerman.size() +
             text.unitItalian.size();
  }
  return bytes;
}

}  // namespace valmor::bench
