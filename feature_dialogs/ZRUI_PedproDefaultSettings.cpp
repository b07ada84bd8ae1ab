// The pedestrian protection standards-settings sub-dialog.
#include "feature_dialogs/ZRUI_PedproDefaultSettings.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_defaults.h"
#include "foundation/zr_wiz_step_util.h"

namespace Corvane {
namespace ZRUI {

// Binds the class to the string name "Corvane::ZRUI::PedproDefaultSettings" through the
// dialog-definition macro.
ZRUI_DEFINE_FEATURE_DIALOG(PedproDefaultSettings, "Corvane::ZRUI::PedproDefaultSettings")

namespace {

// A namespace-scope constant, so it is constructed once during static initialisation for
// PedproDefaultSettings.
const tessun::ClassRegistrar<PedproDefaultSettings> pedproDefaultSettingsRegistrar;

// What a value block accepts, and the message of a refused value.
struct PedproValueCheck {
  // The block this entry applies to; value_changed matches it by pointer against the block that
  // changed.
  UICOMP_block* block;
  // True picks the angle range kPedproMinAngle to kPedproMaxAngle; false picks a length with
  // kPedproMinLength as its floor and no upper bound (kDialogNoBound).
  bool angle;
  // Message number placed in the DialogValueCheck and shown when takeCheckedValue refuses the
  // value.
  int message;
};

}  // namespace

// The base class is initialised first; implement_init then attaches the sub-dialog to the builder
// and may switch blocks insensitive.
void PedproDefaultSettings::init(tag_t builder) {
  UICOMP_feature::init(builder);
  implement_init(builder);
}

void PedproDefaultSettings::implement_init(tag_t builder) {
  (void)tessun::initPedproSubDialog(this, builder, "ZRUI_PedproDefaultSettings");
  // When the customer default ZR_PEDPRO_ALLOW_STANDARD_CHANGES is true, the value blocks stay
  // editable. When it is false, or unset (default 0), every block listed by
  // ZRUI_PEDPRO_VALUE_BLOCKS is made insensitive below.
  if (tessun::defaultLogical("ZR_PEDPRO_ALLOW_STANDARD_CHANGES", 0)) return;
// Expands to one setSensitivity(false) call per entry of ZRUI_PEDPRO_VALUE_BLOCKS, through its
// m_<Name> member; it is undefined right after use so the helper name does not leak.
#define ZRUI_PEDPRO_READ_ONLY_(Name, Type) m_##Name->setSensitivity(false);
  ZRUI_PEDPRO_VALUE_BLOCKS(ZRUI_PEDPRO_READ_ONLY_)
#undef ZRUI_PEDPRO_READ_ONLY_
}

// OK goes through on_apply, so both buttons end in the same return of 0, and neither writes to the
// builder here.
int PedproDefaultSettings::on_okay() { return on_apply(); }
int PedproDefaultSettings::on_apply() { return 0; }

void PedproDefaultSettings::set_default_configuration() {
  // Each setMembers count must equal its array's length: 1, 2, 3, 8, 8 and 4 blocks.
  set_title("Standards Settings");
  UICOMP_block* step[] = {m_stepDistance};
  m_stepDistanceGroup->setMembers(1, step);
  UICOMP_block* head[] = {m_headDiameter, m_headDiameterMarginal};
  m_headFormGroup->setMembers(2, head);
  UICOMP_block* wad[] = {m_wadStartValue, m_wadEndValue, m_wadBoundaryValue};
  m_wadGroup->setMembers(3, wad);
  UICOMP_block* reference[] = {m_frontRefAngle,    m_frontRefAngleMarginal, m_frontRefAngleNCAP,
                               m_frontRefAngleNCAPMarginal, m_sideRefAngle, m_sideRefAngleMarginal,
                               m_sideRefAngleNCAP, m_sideRefAngleNCAPMarginal};
  m_referenceGroup->setMembers(8, reference);
  UICOMP_block* impact[] = {m_adultHic1000Angle, m_adultHic1000Offset, m_adultHic1700Angle, m_adultHic1700Offset,
                            m_childHic1000Angle, m_childHic1000Offset, m_childHic1700Angle, m_childHic1700Offset};
  m_headImpactGroup->setMembers(8, impact);
  UICOMP_block* leg[] = {m_upperBumperAngle, m_lowerBumperAngle, m_cornerBumperAngle, m_cornerBumperAngleMarginal};
  m_legGroup->setMembers(4, leg);

  // Every group and value block gets its title from this table; a block added to the header's
  // block list needs an entry here to get one.
  const std::pair<UICOMP_block*, const char*> titles[] = {
      {m_stepDistanceGroup, "Sections"},
      {m_stepDistance, "Step Distance"},
      {m_headFormGroup, "Headform"},
      {m_headDiameter, "Diameter"},
      {m_headDiameterMarginal, "Marginal Diameter"},
      {m_wadGroup, "Wrap Around Distance Lines"},
      {m_wadStartValue, "Start"},
      {m_wadEndValue, "End"},
      {m_wadBoundaryValue, "Boundary Between Child and Adult"},
      {m_referenceGroup, "Head Impact Reference Angles"},
      {m_frontRefAngle, "Front"},
      {m_frontRefAngleMarginal, "Marginal Front"},
      {m_frontRefAngleNCAP, "Euro NCAP Front"},
      {m_frontRefAngleNCAPMarginal, "Euro NCAP Marginal Front"},
      {m_sideRefAngle, "Side"},
      {m_sideRefAngleMarginal, "Marginal Side"},
      {m_sideRefAngleNCAP, "Euro NCAP Side"},
      {m_sideRefAngleNCAPMarginal, "Euro NCAP Marginal Side"},
      {m_headImpactGroup, "Head Impact Zone"},
      {m_adultHic1000Angle, "Adult HIC1000 Angle"},
      {m_adultHic1000Offset, "Adult HIC1000 Offset"},
      {m_adultHic1700Angle, "Adult HIC1700 Angle"},
      {m_adultHic1700Offset, "Adult HIC1700 Offset"},
      {m_childHic1000Angle, "Child HIC1000 Angle"},
      {m_childHic1000Offset, "Child HIC1000 Offset"},
      {m_childHic1700Angle, "Child HIC1700 Angle"},
      {m_childHic1700Offset, "Child HIC1700 Offset"},
      {m_legGroup, "Bumper Angles"},
      {m_upperBumperAngle, "Upper"},
      {m_lowerBumperAngle, "Lower"},
      {m_cornerBumperAngle, "Corner"},
      {m_cornerBumperAngleMarginal, "Marginal Corner"}};
  for (const auto& [block, title] : titles) block->setString("Title", title);

  // The WAD items: the values of the builder's list for its standard, in
  // the part's units as the rest of the system tells them.
  auto* b = static_cast<ZR::PedestrianProtectionBuilder*>(askBuilder());
  // Stays empty when askBuilder returns null; the three WAD lists then get zero items, and the
  // sensitivity step below is skipped.
  std::vector<std::string> texts;
  if (b) {
    // The builder's standard, mapped by tessun::pedproListStandard, together with the builder's
    // WAD values flag selects the list. GetWadValueCount gives its length n, and each value
    // becomes one item text.
    const int standard = tessun::pedproListStandard(b->GetStandard());
    const unsigned char flag = b->GetWadValuesFlag();
    const bool inch = tessun::isInchPart();
    const int n = b->GetWadValueCount(standard, flag);
    for (int i = 0; i < n; ++i) texts.push_back(tessun::pedproWadItem(b->GetWadValue(standard, flag, i), inch));
  }
  // Built only after texts is complete, so the c_str pointers cannot move through vector growth;
  // texts also outlives the setStrings calls that read them.
  std::vector<const char*> items;
  for (const std::string& t : texts) items.push_back(t.c_str());
  const int n = static_cast<int>(items.size());
  // All three lists get the same items, so an index names the same value in each; value_changed
  // relies on this when it compares the indices directly.
  for (UICOMP_block* list : wad) list->setStrings("Titles", n, items.data());
  // Start cannot be the last value, end cannot be the first, and the boundary can be neither. For
  // example, with n = 5, item 4 is off for start, item 0 for end, and items 0 and 4 for the
  // boundary; with n = 1 the one item is off in all three.
  if (n >= 1) {
    m_wadStartValue->setItemSensitivity(n - 1, false);
    m_wadEndValue->setItemSensitivity(0, false);
    m_wadBoundaryValue->setItemSensitivity(0, false);
    m_wadBoundaryValue->setItemSensitivity(n - 1, false);
  }
  askStandardBlock()->setVisibility(false);
}

// Collapses five of the six groups; the step distance group keeps its expanded state.
void PedproDefaultSettings::set_data_from_customer_default(int) {
  for (UICOMP_block* group : {static_cast<UICOMP_block*>(m_headFormGroup), static_cast<UICOMP_block*>(m_wadGroup),
                              static_cast<UICOMP_block*>(m_referenceGroup), static_cast<UICOMP_block*>(m_headImpactGroup),
                              static_cast<UICOMP_block*>(m_legGroup)})
    group->setLogical("Expanded", false);
}

// The WAD items are checked as they are chosen (value_changed): an order
// refused never fires.
OM::UpdateResult PedproDefaultSettings::update(UICOMP_block*) { return {1, -1}; }

bool PedproDefaultSettings::value_changed(UICOMP_block* changed, const double* value) {
  // The boundary between child and adult lies from the start to one item
  // before the end: a choice that breaks the order is refused, so that the
  // main dialog never commits it.
  if (changed == m_wadStartValue || changed == m_wadEndValue || changed == m_wadBoundaryValue) {
    // The current indices of the three WAD lists, read from the blocks themselves rather than from
    // value.
    const int start = m_wadStartValue->askInteger();
    const int end = m_wadEndValue->askInteger();
    const int boundary = m_wadBoundaryValue->askInteger();
    // Accepted when start - 1 <= boundary <= end - 1. For example, with start 2 and end 5,
    // boundaries 1 to 4 pass, while 0 and 5 are refused with kPedproWadOrderMessage.
    if (!(boundary + 1 < start || boundary > end - 1)) return true;
    tessun::showFeatureDialogMessage(tessun::kPedproWadOrderMessage);
    return false;
  }
  // The marginal and Euro NCAP variants share the message number of their plain block; the numbers
  // are passed on unchanged.
  const PedproValueCheck checks[] = {
      {m_stepDistance, false, 3772503},          {m_headDiameter, false, 3772504},
      {m_headDiameterMarginal, false, 3772504},  {m_frontRefAngle, true, 3772506},
      {m_frontRefAngleMarginal, true, 3772506},  {m_frontRefAngleNCAP, true, 3772506},
      {m_frontRefAngleNCAPMarginal, true, 3772506}, {m_sideRefAngle, true, 3772507},
      {m_sideRefAngleMarginal, true, 3772507},   {m_sideRefAngleNCAP, true, 3772507},
      {m_sideRefAngleNCAPMarginal, true, 3772507}, {m_adultHic1000Angle, true, 3772508},
      {m_adultHic1000Offset, false, 3772509},    {m_adultHic1700Angle, true, 3772510},
      {m_adultHic1700Offset, false, 3772511},    {m_childHic1000Angle, true, 3772512},
      {m_childHic1000Offset, false, 3772513},    {m_childHic1700Angle, true, 3772514},
      {m_childHic1700Offset, false, 3772515},    {m_upperBumperAngle, true, 3772516},
      {m_lowerBumperAngle, true, 3772517},       {m_cornerBumperAngle, true, 3772518},
      {m_cornerBumperAngleMarginal, true, 3772518}};
  for (const PedproValueCheck& check : checks) {
    // A null value, or a block not in the table, falls through; groups and any block missing here
    // are accepted by the final return true.
    if (check.block != changed || !value) continue;
    const tessun::DialogValueCheck range =
        check.angle ? tessun::DialogValueCheck{"", tessun::kPedproMinAngle, tessun::kPedproMaxAngle, check.message}
                    : tessun::DialogValueCheck{"", tessun::kPedproMinLength, tessun::kDialogNoBound, check.message};
    // The first matching entry decides, and takeCheckedValue's result is returned as the accept or
    // refuse answer.
    return tessun::takeCheckedValue(range, *value);
  }
  return true;
}

}  // namespace ZRUI
}  // namespace Corvane

namespace tessun {

// Formats with %.0f, so the value is rounded to a whole number (999.6 gives "1000mm"), then
// appends "in" or "mm". No conversion is done, so the caller must pass a value already in the
// part's units; text too long for the 64-byte buffer is cut off by snprintf.
std::string pedproWadItem(double value, bool inch) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f%s", value, inch ? "in" : "mm");
  return text;
}

}  // namespace tessun
