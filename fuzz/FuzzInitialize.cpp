// What every fuzz target needs before its first input, made once per process: an application
// object (widgets, fonts and pictures need one) on Qt's offscreen platform unless the caller
// chose another, whose windows paint only when a target draws them. The fuzzing engine calls this
// itself; the replay driver calls it from main.
#include <QApplication>
#include <cstdlib>

#include "fuzz/WindowPainting.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt keeps its arguments for the application's life and takes out the options it knows: it
  // gets the program name alone, so the engine's own arguments stay as they are.
  static int qtArgc = 1;
  static char* qtArgv[] = {(*argv)[0], nullptr};
  // Never destroyed: the targets' sessions keep windows to the end of the process.
  static QApplication* app = new QApplication(qtArgc, qtArgv);
  tobrin::fuzz::StopRepaints(*app);
  return 0;
}
