// The wizard tree's rows: making a row's group and a row's step.
#include "foundation/zr_wiz_tree.h"

namespace tessun {

Corvane::WIZARD_step_group* makeTreeGroup(Corvane::WIZARD_app* app, const TreeGroupRow& row) {
  return row.make(app, row.label, row.small, row.banner, false);
}

}  // namespace tessun
