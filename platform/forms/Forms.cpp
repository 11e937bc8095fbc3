/*
 * Keeps the registry's lists: the loaded forms in load order with no duplicates, the run-time
 * forms it owns, and a graveyard where unloaded run-time forms wait until the next Adopt or
 * Collect destroys them. Raise calls a handler directly when a loop callback is already running,
 * else wraps it in one. FromWindowSystem always wraps it and drops it once the application has
 * ended.
 */
#include "platform/forms/Forms.h"

#include <algorithm>

#include "platform/app/App.h"
#include "platform/forms/Form.h"

namespace tobrin::forms {

Forms::Forms(app::App& app) : app_(&app) {
  // State 1 minimises and 2 maximises; any other value, out-of-range ones included, restores the
  // normal window.
  applyWindowState = [](QWidget& w, int state) {
    if (state == kStateMinimized) {
      w.showMinimized();
    } else if (state == kStateMaximized) {
      w.showMaximized();
    } else {
      w.showNormal();
    }
  };
}

Forms::~Forms() {
  graveyard_.clear();
  adopted_.clear();
}

Form& Forms::Adopt(std::unique_ptr<Form> form) {
  // Destroys forms unloaded earlier; the form being adopted is not yet in the graveyard, so it is
  // never freed here.
  Collect();
  Form& f = *form;
  adopted_.push_back(std::move(form));
  return f;
}

void Forms::Collect() {
  graveyard_.clear();
}

void Forms::Raise(const std::function<void()>& fn) {
  if (app_->Loop().InsideCallback()) {
    fn();
  } else {
    app_->Loop().RunCallback(fn);
  }
}

void Forms::FromWindowSystem(const std::function<void()>& fn) {
  if (app_->Ended()) return;
  app_->Loop().RunCallback(fn);
}

void Forms::FormLoaded(Form* f) {
  if (std::find(loaded_.begin(), loaded_.end(), f) == loaded_.end()) loaded_.push_back(f);
}

void Forms::FormUnloaded(Form* f) {
  loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), f), loaded_.end());
  auto it = std::find_if(adopted_.begin(), adopted_.end(),
                         [f](const std::unique_ptr<Form>& p) { return p.get() == f; });
  if (it != adopted_.end()) {
    // Moved rather than destroyed, because this can run inside the unloading form's own handlers;
    // the form lives on until the next Adopt or Collect.
    graveyard_.push_back(std::move(*it));
    adopted_.erase(it);
  }
}

void Forms::FormDestroyed(Form* f) {
  // Only the loaded list changes; ownership in adopted_ and graveyard_ is untouched.
  loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), f), loaded_.end());
}

}  // namespace tobrin::forms
