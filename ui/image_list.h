// An image list: equal-sized pictures cut from one bitmap resource of this library, transparent
// where they have a key colour.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace ui {

class ImageList {
 public:
  ImageList(const wchar_t* resource, int width, COLORREF key);
  ImageList(const ImageList&) = delete;
  ImageList& operator=(const ImageList&) = delete;
  ~ImageList();

  HIMAGELIST Handle() const { return list_; }
  int Count() const { return list_ ? ImageList_GetImageCount(list_) : 0; }

 private:
  HIMAGELIST list_;
};

}  // namespace ui
