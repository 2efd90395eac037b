/*
 * Keeps one program-wide FormLook in a function-local static; CurrentFormLook reads it and
 * SetCurrentFormLook replaces it whole.
 */
#include "platform/widgets/form_look.h"

namespace valmor {

namespace {
FormLook& Look() {
  static FormLook look;
  return look;
}
}  // namespace

const FormLook& CurrentFormLook() { return Look(); }

void SetCurrentFormLook(const FormLook& look) { Look() = look; }

}  // namespace valmor
