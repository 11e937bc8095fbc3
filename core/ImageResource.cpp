/*
 * Fills the resource-id tables with decimal id text and loads a GIF resource by id into a picture
 * control. The horizontal scale decides whether the large or the small picture set is used.
 */
#include "core/ImageResource.h"

#include "platform/forms/Picture.h"
#include "resources/Resources.h"

namespace tobrin::core {

void InitGifIds(ImageTables& t, float scaleX) {
  auto set = [](auto& table, int index, int id) { table[index] = QString::number(id); };
  const bool large = scaleX == 1.0f;
  for (int s = 0; s <= 3; ++s) {
    if (large) {
      for (int r = 3; r <= 15; ++r) set(t.g_strCardGif, 16 * s + r, 16 * s + r);
    } else {
      // Each small card suit gets 13 consecutive ids from 301 + 13 × suit, with ranks 14 and 15
      // first. Suit 0 therefore gives 301 and 302 to ranks 14 and 15, and 303 to 313 to ranks 3 to
      // 13.
      for (int r = 3; r <= 13; ++r) set(t.g_strCardGif, 16 * s + r, 300 + 13 * s + r);
      for (int r = 14; r <= 15; ++r) set(t.g_strCardGif, 16 * s + r, 287 + 13 * s + r);
    }
  }
  if (large) {
    for (int r = 16; r <= 18; ++r) set(t.g_strCardGif, r, r);
  } else {
    set(t.g_strCardGif, 16, 353);
    set(t.g_strCardGif, 17, 354);
    set(t.g_strCardGif, 18, 18);
  }
  for (int i = 0; i <= 12; ++i) {
    set(t.g_strFanGif, i, 260 + i);
    set(t.g_FanRes2, i, 260 + i);
    set(t.g_FanRes3, i, 260 + i);
  }
  // The first two buttons have the same ids at either scale. A small button from index 2 on uses
  // 281 + index, so index 2 gets 283.
  for (int i = 0; i <= 19; ++i) {
    set(t.g_strBtnGif, i, large || i < 2 ? 150 + i : 281 + i);
  }
  for (int i = 0; i <= 7; ++i) set(t.g_strDlgGif, i, 170 + i);
  for (int i = 0; i <= 14; ++i) set(t.g_strOpGif, i, 178 + i);
  for (int i = 0; i <= 19; ++i) set(t.g_strHeadGif, i, 240 + i);
  // The loop writes index 3 and it is then rewritten to 280, so tiers 0 and 3 share one id.
  for (int i = 0; i <= 3; ++i) set(t.g_strOkGif, i, 280 + i);
  set(t.g_strOkGif, 3, 280);
}

int16_t LoadGifResource(int id, QStringView resType, forms::PictureHolder* target) {
  // Resources are found by type name as the system finds them: without regard to case. The
  // picture is decoded from memory; nothing is written to disk.
  if (!target || resType.compare(u"GIF", Qt::CaseInsensitive) != 0) return 0;
  const QByteArray bytes = resources::GifResource(id);
  if (bytes.isEmpty()) return 0;
  const forms::Picture picture = target->Decode(bytes);
  if (picture.IsNull()) return 0;
  target->SetPicture(picture);
  return -1;
}

}  // namespace tobrin::core
