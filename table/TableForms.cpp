#include "table/TableForms.h"

#include "core/Client.h"
#include "platform/forms/Forms.h"

namespace tobrin::table {

forms::Form* LoadedForm(core::Client& c, const QString& name) {
  for (forms::Form* form : c.Forms().LoadedForms()) {
    if (form->Name() == name) return form;
  }
  return nullptr;
}

}  // namespace tobrin::table
