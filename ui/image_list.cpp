/*
 * Loads one bitmap resource as an image list, owned until destruction; a failed load leaves a null
 * handle, counted as empty.
 */
#include "ui/image_list.h"

#include "ui/control.h"
#include "ui/module.h"

namespace ui {

ImageList::ImageList(const wchar_t* resource, int width, COLORREF key) {
  EnsureCommonControls();
  list_ = ImageList_LoadImageW(ThisModule(), resource, width, 0, key, IMAGE_BITMAP,
                               LR_CREATEDIBSECTION);
}

ImageList::~ImageList() {
  if (list_) ImageList_Destroy(list_);
}

}  // namespace ui
