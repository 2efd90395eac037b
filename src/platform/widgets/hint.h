#pragma once
// Bilingual hints of controls. Every control, action and menu carries its
// texts as "German#Italian" (several pairs separated by "£") in a dynamic
// property, never in its tooltip or status tip, so that the raw pair can
// never show to the user. TranslateForm reads the property and relabels.
#include <QObject>
#include <QString>

namespace valmor {

// Property name of the hint.
inline constexpr const char* kHintProperty = "valmorHint";
// Property name of the tag: 1 marks lists and memos that show catalogue
// texts and take the list font and background colour.
inline constexpr const char* kTagProperty = "valmorTag";

// Stores the hint (UTF-8) of a control, action or menu.
void SetHint(QObject* object, const char* utf8Hint);
void SetHint(QObject* object, const QString& hint);
// The hint of an object, empty when it has none.
QString HintOf(const QObject* object);

// Marks a list or memo as a text display (tag 1).
void MarkTextDisplay(QObject* object);
bool IsTextDisplay(const QObject* object);

}  // namespace valmor
