// The voice-mail manager window.
#pragma once

#include "ui/form.h"
#include "ui/panel.h"

namespace manager {

class TVoce_mail : public ui::Form {
 public:
  TVoce_mail();

 private:
  ui::Panel Panel1;
};

}  // namespace manager
