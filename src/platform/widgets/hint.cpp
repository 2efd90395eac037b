/*
 * Keeps a control's bilingual hint and its text-display tag as Qt dynamic properties on the object
 * itself. A missing property reads back as an empty hint or as tag 0, which is not a text display.
 */
#include "platform/widgets/hint.h"

#include <QVariant>

namespace valmor {

void SetHint(QObject* object, const char* utf8Hint) {
  SetHint(object, QString::fromUtf8(utf8Hint));
}

void SetHint(QObject* object, const QString& hint) { object->setProperty(kHintProperty, hint); }

// Objects that never received SetHint give an empty string here.
QString HintOf(const QObject* object) { return object->property(kHintProperty).toString(); }

void MarkTextDisplay(QObject* object) { object->setProperty(kTagProperty, 1); }

bool IsTextDisplay(const QObject* object) { return object->property(kTagProperty).toInt() == 1; }

}  // namespace valmor
