#pragma once
// Image_Resource: the picture-id tables that map game objects (card faces, fans of backs, button
// states, avatars, ready marks) to GIF resource ids, and the loader that puts the picture of one
// id into a control.

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/app/RuntimeError.h"

namespace tobrin::forms {
class PictureHolder;
}

namespace tobrin::core {

// One table: each entry holds a resource id as decimal text (callers turn it into a 16-bit
// integer, text::ToInt16, before loading); an entry that InitGifIds does not write stays empty.
// An index outside the table raises the runtime's subscript error, as the original arrays did.
template <std::size_t N>
class GifIdTable {
 public:
  static constexpr int Size() { return static_cast<int>(N); }
  constexpr std::size_t size() const { return N; }
  const QString& operator[](int64_t index) const { return entries_[Checked(index)]; }
  QString& operator[](int64_t index) { return entries_[Checked(index)]; }

 private:
  static std::size_t Checked(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(N)) {
      app::Raise(app::ErrorKind::SubscriptOutOfRange, "picture-id table index");
    }
    return static_cast<std::size_t>(index);
  }
  std::array<QString, N> entries_;
};

struct ImageTables {
  GifIdTable<64> g_strCardGif;  // by FaceCode; 16, 17 the jokers, 18 the card back
  GifIdTable<13> g_strFanGif;   // fan of i + 1 backs, display position 1
  GifIdTable<13> g_FanRes2;     // the same for display position 2
  GifIdTable<13> g_FanRes3;     // the same for display position 3
  GifIdTable<20> g_strBtnGif;   // the nine panel buttons, normal/hover pairs
  GifIdTable<8> g_strDlgGif;    // OK, OK hover, Cancel, Cancel hover, off, on, blue, green
  GifIdTable<15> g_strOpGif;    // the action buttons
  GifIdTable<20> g_strHeadGif;  // avatars m1-m10, w1-w10
  GifIdTable<4> g_strOkGif;     // ready mark by coin tier
};

// Fills the tables for the display scale: the large card and button sets at exactly 1.0, the
// small ones at any other scale.
void InitGifIds(ImageTables& tables, float scaleX);

// Puts the picture of resource (id, resType) into target: -1 when loaded; 0 when there is no such
// resource, the bytes do not decode or there is no target, and then the target keeps its picture.
int16_t LoadGifResource(int id, QStringView resType, forms::PictureHolder* target);

}  // namespace tobrin::core
