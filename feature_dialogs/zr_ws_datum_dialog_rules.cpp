// The windshield datum points dialog's value checks.
#include "feature_dialogs/zr_ws_datum_dialog_rules.h"

namespace tessun {

const DialogValueCheck kWindshieldDatumChecks[4] = {
    {"rayLength", DialogRange::kPositive, 3771901},
    {"topAngle", DialogRange::kAcuteAngle, 3771902},
    {"bottomAngle", DialogRange::kAcuteAngle, 3771903},
    {"horizontalAngle", DialogRange::kAcuteAngle, 3771904},
};

}  // namespace tessun
