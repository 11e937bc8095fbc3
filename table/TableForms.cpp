#include "table/TableForms.h"

#include <memory>

#include "core/Client.h"
#include "platform/forms/Forms.h"
#include "table/ChuPai.h"
#include "table/MainForm.h"

namespace tobrin::table {

void OwnedByTable(core::Client& c, forms::Form& window) {
  window.SetOwner(&c.MainForm());
}

forms::Form* LoadedForm(core::Client& c, const QString& name) {
  for (forms::Form* form : c.Forms().LoadedForms()) {
    if (form->Name() == name) return form;
  }
  return nullptr;
}

ChuPai& ChuPaiWindow(core::Client& c) {
  if (c.table.chuPai == nullptr) {
    auto window = std::make_unique<ChuPai>(c.Forms(), c);
    ChuPai* made = window.get();
    OwnedByTable(c, *made);
    // An unloaded window is given back to the registry; the next use makes a new one, which
    // loads and centres itself again.
    made->Form_Unload = [&c](int&) { c.table.chuPai = nullptr; };
    c.Forms().Adopt(std::move(window));
    c.table.chuPai = made;
  }
  return static_cast<ChuPai&>(*c.table.chuPai);
}

void HideChuPai(core::Client& c) {
  if (c.table.chuPai != nullptr && c.table.chuPai->Loaded()) c.table.chuPai->Hide();
}

}  // namespace tobrin::table
