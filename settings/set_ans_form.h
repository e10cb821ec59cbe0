// The auto-answer settings window.
#pragma once

#include <memory>

#include "ui/form.h"
#include "ui/panel.h"

namespace settings {

class TSet_ans : public ui::Form {
 public:
  TSet_ans();

 private:
  ui::Panel Panel1;
};

}  // namespace settings
