// The voice-mail manager window: the messages of the mailbox directory in a list, the buttons that
// delete them, the volume slider and the waveform display, on a borderless window that the user
// drags by its background. Its behaviour lives in a file per concern: message_list.cpp (creation
// and listing), deleting.cpp, window_shell.cpp (activation, volume, dragging, exit).
#pragma once

#include <string>

#include "ui/file_list_box.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/image_list.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/mouse.h"
#include "ui/panel.h"
#include "ui/slider.h"
#include "ui/speed_button.h"
#include "zoomdisp/zoom_display.h"

namespace manager {

class TVoce_mail : public ui::Form {
 public:
  TVoce_mail();

 protected:
  void FormCreate() override;
  void FormActivate() override;
  void FormClose() override;

 private:
  // The message list (message_list.cpp).
  void load_tabl(const std::wstring& directory);
  void AddMessageRow(int index, const ui::FileEntry& file);

  // Deleting (deleting.cpp).
  void SpeedButton1Click();
  void SpeedButton2Click();
  void BeginDeleting();
  void StopProgress();
  void ReleasePlayedFile();
  void Relist();

  // The window shell (window_shell.cpp).
  void Slider1Change();
  void Panel1MouseDown(HWND sender, ui::MouseButton button, int x, int y);
  void Panel1MouseMove(HWND sender, int x, int y);
  void Panel1MouseUp(HWND sender, ui::MouseButton button, int x, int y);
  void SpeedButton4Click();
  POINT OnPanel1(HWND sender, int x, int y) const;

  // In the order of the form's layout: among the images and labels a later one lies over an
  // earlier one, and the windowed controls follow in their tab order.
  ui::ImageList ImageList1;
  ui::Panel Panel1;
  ui::Image Image2;
  ui::Image Image3;
  ui::Label Label1;
  ui::Label Label4;
  ui::Label Label5;
  ui::SpeedButton SpeedButton1;
  ui::SpeedButton SpeedButton2;
  ui::SpeedButton SpeedButton3;
  ui::SpeedButton SpeedButton5;
  ui::SpeedButton SpeedButton6;
  ui::SpeedButton SpeedButton4;
  ui::Label Label2;
  ui::Label Label3;
  ui::Image Image4;
  ui::ListView ListView1;
  ui::FileListBox FileListBox1;
  ui::Panel Panel3;
  zoomdisp::TZoomDisplay ZoomDisplay1;
  ui::Slider Slider1;
};

}  // namespace manager
