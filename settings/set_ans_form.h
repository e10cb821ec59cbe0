// The auto-answer settings window: every setting of the settings store in its fields and sliders,
// saved to the registry by its save button.
#pragma once

#include "ui/bevel.h"
#include "ui/directory_edit.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/open_dialog.h"
#include "ui/panel.h"
#include "ui/slider.h"
#include "ui/speed_button.h"
#include "ui/spin_edit.h"

namespace settings {

class TSet_ans : public ui::Form {
 public:
  TSet_ans();

 protected:
  void FormCreate() override;

 private:
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void Edit5DblClick();
  void Edit4DblClick();

  // In the order of the form's layout: among the images and labels a later one lies over an
  // earlier one, and the fields follow in their tab order.
  ui::Panel Panel1;
  ui::Image Image1;
  ui::Image Image2;
  ui::Image Image3;
  ui::Label Label30;
  ui::Label Label21;
  ui::Label Label15;
  ui::Label Label1;
  ui::Label Label2;
  ui::Label Label29;
  ui::Label Label3;
  ui::Label Label4;
  ui::Label Label5;
  ui::Image Image4;
  ui::Image Image5;
  ui::BevelFrame Bevel1;
  ui::SpeedButton SpeedButton2;
  ui::SpeedButton SpeedButton1;
  ui::SpeedButton SpeedButton3;
  ui::Edit Edit6;
  ui::Edit Edit5;
  ui::Edit Edit4;
  ui::Edit Edit2;
  ui::Edit Edit1;
  ui::SpinEdit SpinEdit7;
  ui::DirectoryEdit edit3;
  ui::Slider Slider1;
  ui::Slider Slider2;
  ui::OpenDialog OpenDialog1;
};

}  // namespace settings
