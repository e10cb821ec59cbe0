/*
 * Builds one state on the first call; later calls share it.
 */
#include "manager/manager_state.h"

namespace manager {

ManagerState& Shared() {
  static ManagerState state;
  return state;
}

}  // namespace manager
