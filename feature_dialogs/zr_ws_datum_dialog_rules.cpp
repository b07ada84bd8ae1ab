// The windshield datum points dialog's value checks.
#include "feature_dialogs/zr_ws_datum_dialog_rules.h"

namespace tessun {

const DialogValueCheck kWindshieldDatumChecks[4] = {
    {"rayLength", kDialogLeastValue, kDialogNoBound, 3771901},
    {"topAngle", kDialogLeastValue, kDialogMostAngle, 3771902},
    {"bottomAngle", kDialogLeastValue, kDialogMostAngle, 3771903},
    {"horizontalAngle", kDialogLeastValue, kDialogMostAngle, 3771904},
};

}  // namespace tessun
