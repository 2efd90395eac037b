/*
 * Offers a new price for the code of one book entry. The constructor loads the view from
 * PriceChangeFor and lays out the code, the book and entry, the code text, a price field and a
 * list of the code's uses, each carrying its own price. Accept parses the field and writes it
 * through ApplyCodePrice. ChangeCodePrice runs the dialog modally only when the entry resolved to
 * a code and reports whether a price was written.
 */
#include "accounting/ui/price_change_mask.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounting/book_prices.h"
#include "accounting/entry_page.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"

namespace valmor::accounting {

TPriceChangeMask::TPriceChangeMask(BookContext& context, int number, QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName("PriceChangeMask");
  SetHint(this, "Preis ändern#Modifica prezzo");
  // code_ is kept for Accept; when it is empty, both Accept and ChangeCodePrice do nothing.
  const PriceChangeView view = PriceChangeFor(context_, number);
  code_ = view.code;
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  std::string unit;
  std::string text;
  CodeTexts(context_, code_, unit, text);
  form->addRow(new QLabel(QString::fromStdString(CodeToDisplay(code_)), this));
  auto* entryLabel = new QLabel(this);
  SetHint(entryLabel, "Maßbuch - Reg.#Libretto - reg.");
  // Shows book and entry joined by a dash; book 2, entry 15 reads "2 - 15".
  form->addRow(entryLabel, new QLabel(QString("%1 - %2").arg(context_.book).arg(number), this));
  auto* textLabel = new QLabel(QString::fromStdString(text), this);
  textLabel->setWordWrap(true);
  form->addRow(textLabel);
  auto* priceLabel = new QLabel(this);
  SetHint(priceLabel, "Neuer Preis#Nuovo prezzo");
  // The field starts with the view's price at two decimals.
  price_ = new QLineEdit(QString::fromStdString(FormatNumber(view.euroPrice, 2)), this);
  price_->setObjectName("EditNeuerPreis");
  form->addRow(priceLabel, price_);
  auto* uses = new QListWidget(this);
  uses->setObjectName("ListUses");
  for (const PriceUse& use : view.uses) {
    auto* item = new QListWidgetItem(
        QString::fromStdString(use.label + "\t" + FormatNumber(use.euroPrice, 2)), uses);
    // The exact price is stored in UserRole, so choosing a use takes that value rather than the
    // label text; it is formatted to two decimals again when it is copied into the field.
    item->setData(Qt::UserRole, use.euroPrice);
  }
  // Selecting a use takes its price.
  connect(uses, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item != nullptr) {
      price_->setText(QString::fromStdString(FormatNumber(item->data(Qt::UserRole).toDouble(), 2)));
    }
  });
  layout->addWidget(uses, 1);
  auto* message = new QLabel(QString::fromStdString(view.message), this);
  message->setWordWrap(true);
  layout->addWidget(message);
  auto* buttons = new QHBoxLayout;
  auto* accept = new QPushButton(this);
  SetHint(accept, "Annehmen#Accettare");
  // F12 triggers "Annehmen".
  accept->setShortcut(Qt::Key_F12);
  auto* close = new QPushButton(this);
  SetHint(close, "&Beenden#&Fine");
  buttons->addStretch(1);
  buttons->addWidget(accept);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(accept, &QPushButton::clicked, this, &TPriceChangeMask::Accept);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  TranslateForm(this, CurrentUiLanguage());
  resize(560, 420);
}

void TPriceChangeMask::Accept() {
  if (code_.empty()) return;
  const double price = ParseAmount(price_->text().toStdString());
  // The dialog closes only when ApplyCodePrice succeeds; otherwise it stays open with the typed
  // text.
  if (ApplyCodePrice(context_, code_, price)) {
    written_ = true;
    accept();
  }
}

bool TPriceChangeMask::ChangeCodePrice() {
  if (code_.empty()) return false;
  // The exec result is ignored; only a successful Accept sets written_.
  exec();
  return written_;
}

}  // namespace valmor::accounting
