#pragma once
// The forms of one application (the original's Forms collection and Screen object), owned by
// the client, never global: the loaded forms in load order (iterated by caption and Tag), forms
// created at run time (several instances of one window class), the screen, and the two ways an
// event reaches a handler: from the window system (always a guarded callback of the loop) or
// raised by code (directly when a handler is already running).

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/PictureStore.h"
#include "platform/forms/Screen.h"

namespace tobrin::app {
class App;
}

namespace tobrin::forms {

class Form;

class Forms {
 public:
  explicit Forms(app::App& app);
  // Forms must be gone before their registry; run-time forms are destroyed here.
  ~Forms();
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

  app::App& App() const { return *app_; }
  forms::Screen& Screen() { return screen_; }
  const forms::Screen& Screen() const { return screen_; }
  // The pictures the forms show, each decoded once.
  PictureStore& Pictures() { return pictures_; }

  // The loaded forms, in the order they were loaded.
  std::vector<Form*> LoadedForms() const { return loaded_; }

  // Takes a form created at run time (a New instance of a window class); it is destroyed some
  // time after its unload (at the next Adopt or Collect), never inside its own handlers' call.
  Form& Adopt(std::unique_ptr<Form> form);
  void Collect();

  // An event raised by code: runs at once; outside any handler it runs as a guarded callback.
  void Raise(const std::function<void()>& fn);
  // An event from the window system: a guarded callback; nothing runs once the process ended.
  void FromWindowSystem(const std::function<void()>& fn);

  // How a top-level window is minimised, restored or maximised (window state 1, 0, 2). The
  // default asks Qt; the desktop layer replaces it where no window manager would act on it.
  std::function<void(QWidget& window, int state)> applyWindowState;

 private:
  friend class Form;
  void FormLoaded(Form* f);
  void FormUnloaded(Form* f);
  void FormDestroyed(Form* f);

  app::App* app_;
  forms::Screen screen_;
  PictureStore pictures_;
  std::vector<Form*> loaded_;
  std::vector<std::unique_ptr<Form>> adopted_;
  std::vector<std::unique_ptr<Form>> graveyard_;
  // How many times a form asked the window system to activate its window, and the last window
  // asked for.
  uint64_t activationRequests_ = 0;
  QPointer<QWidget> lastActivationRequest_;
};

}  // namespace tobrin::forms
