// The pedestrian protection output settings sub-dialog.
#include "feature_dialogs/ZRUI_PedproOutputSettings.h"

#include <array>

namespace Corvane {
namespace ZRUI {

ZRUI_DEFINE_FEATURE_DIALOG(PedproOutputSettings, "Corvane::ZRUI::PedproOutputSettings")

namespace {

// A namespace-scope constant constructed once during static initialisation for
// PedproOutputSettings.
const tessun::ClassRegistrar<PedproOutputSettings> pedproOutputSettingsRegistrar;

// Colour, font, layer and width of one output group.
void setOutputFour(UICOMP_block* group, UICOMP_block* color, UICOMP_block* font, UICOMP_block* layer,
                   UICOMP_block* width, const char* title) {
  // Members go in colour, font, layer, width order; the four item titles are fixed, and only the
  // group title differs per call.
  UICOMP_block* members[] = {color, font, layer, width};
  group->setMembers(4, members);
  group->setString("Title", title);
  color->setString("Title", "Color");
  layer->setString("Title", "Layer");
  font->setString("Title", "Font");
  width->setString("Title", "Width");
}

// A font or width list of the sub-dialog. The widths start at the builder's
// value 1 ("Normal"): the sub-dialog stores the value the main dialog reads.
void setOutputFontList(UICOMP_block* font) {
  // The lists show icons only; titles and icons come from tables of the same length,
  // kPedproFontCount.
  font->setLogical("IconsOnly", true);
  font->setStrings("Titles", tessun::kPedproFontCount, tessun::kPedproFonts);
  font->setStrings("Icons", tessun::kPedproFontCount, tessun::kPedproFontIcons);
}
void setOutputWidthList(UICOMP_block* width) {
  // Both tables are read from index first onwards, so titles and icons stay paired, and each list
  // holds kPedproWidthCount - first items. Setting FirstValue to first makes the first item stand
  // for table entry first rather than 0; with first = 1, the top item is entry 1.
  constexpr int first = tessun::kPedproFirstOutputWidth;
  width->setLogical("IconsOnly", true);
  width->setStrings("Titles", tessun::kPedproWidthCount - first, tessun::kPedproWidths + first);
  width->setStrings("Icons", tessun::kPedproWidthCount - first, tessun::kPedproWidthIcons + first);
  width->setInteger("FirstValue", first);
}

// The fourteen layer blocks, in block order.
std::array<UICOMP_block*, 14> outputLayers(const PedproOutputSettings& d) {
  return {d.m_wadOutputLayer,           d.m_referenceOutputLayer,        d.m_adultHic1000OutputLayer,
          d.m_adultHic1700OutputLayer,  d.m_childHic1000OutputLayer,     d.m_childHic1700OutputLayer,
          d.m_gridAdultFullOutputLayer, d.m_gridAdultPartialOutputLayer, d.m_gridChildFullOutputLayer,
          d.m_gridChildPartialOutputLayer, d.m_gridUntranslatedOutputLayer, d.m_legZonesOutputLayer,
          d.m_interferenceLayer,        d.m_constructGeometryLayer};
}

}  // namespace

void PedproOutputSettings::init(tag_t builder) {
  UICOMP_feature::init(builder);
  implement_init(builder);
}

void PedproOutputSettings::implement_init(tag_t builder) {
  ZR::PedestrianProtectionBuilder* b = tessun::initPedproSubDialog(this, builder, "ZRUI_PedproOutputSettings");
  // The layers lock only when the builder exists and already holds a feature; a null builder, or
  // one whose feature is NULL_TAG, leaves them editable.
  if (b && b->askFeature() != NULL_TAG) {
    for (UICOMP_block* layer : outputLayers(*this)) layer->setSensitivity(false);
  }
}

// OK ends in on_apply's return of 0, so neither button writes to the builder here.
int PedproOutputSettings::on_okay() { return on_apply(); }
int PedproOutputSettings::on_apply() { return 0; }

void PedproOutputSettings::set_default_configuration() {
  set_title("Output Settings");
  setOutputFour(m_wadOutputGroup, m_wadOutputColor, m_wadOutputFont, m_wadOutputLayer, m_wadOutputWidth,
                "Wrap Around Distance Lines");
  setOutputFour(m_referenceGroup, m_referenceOutputColor, m_referenceOutputFont, m_referenceOutputLayer,
                m_referenceOutputWidth, "Reference Lines");
  setOutputFour(m_adultHic1000OutputGroup, m_adultHic1000OutputColor, m_adultHic1000OutputFont,
                m_adultHic1000OutputLayer, m_adultHic1000OutputWidth, "Adult HIC 1000");
  setOutputFour(m_adultHic1700OutputGroup, m_adultHic1700OutputColor, m_adultHic1700OutputFont,
                m_adultHic1700OutputLayer, m_adultHic1700OutputWidth, "Adult HIC 1700");
  setOutputFour(m_childHic1000OutputGroup, m_childHic1000OutputColor, m_childHic1000OutputFont,
                m_childHic1000OutputLayer, m_childHic1000OutputWidth, "Child HIC 1000");
  setOutputFour(m_childHic1700OutputGroup, m_childHic1700OutputColor, m_childHic1700OutputFont,
                m_childHic1700OutputLayer, m_childHic1700OutputWidth, "Child HIC 1700");
  // The grid has its own layout (three result colours, one font, one width and five layers), so it
  // is built by hand rather than with setOutputFour.
  UICOMP_block* grid[] = {m_gridPassColor,
                          m_gridWarningColor,
                          m_gridFailColor,
                          m_gridOutputFont,
                          m_gridOutputWidth,
                          m_gridAdultFullOutputLayer,
                          m_gridAdultPartialOutputLayer,
                          m_gridChildFullOutputLayer,
                          m_gridChildPartialOutputLayer,
                          m_gridUntranslatedOutputLayer};
  // The count 10 must match the grid array.
  m_gridOutputGroup->setMembers(10, grid);
  m_gridOutputGroup->setString("Title", "Euro NCAP Grid");
  m_gridPassColor->setString("Title", "Pass Color");
  m_gridWarningColor->setString("Title", "Warning Color");
  m_gridFailColor->setString("Title", "Fail Color");
  m_gridOutputFont->setString("Title", "Font");
  m_gridOutputWidth->setString("Title", "Width");
  m_gridAdultFullOutputLayer->setString("Title", "Full Adult Layer");
  m_gridAdultPartialOutputLayer->setString("Title", "Partial Adult Layer");
  m_gridChildFullOutputLayer->setString("Title", "Full Child Layer");
  m_gridChildPartialOutputLayer->setString("Title", "Partial Child Layer");
  m_gridUntranslatedOutputLayer->setString("Title", "Untranslated Layer");
  setOutputFour(m_legZonesOutputGroup, m_legZonesOutputColor, m_legZonesOutputFont, m_legZonesOutputLayer,
                m_legZonesOutputWidth, "Leg Impact Zone");
  setOutputFour(m_interferenceGroup, m_interferenceColor, m_interferenceFont, m_interferenceLayer,
                m_interferenceWidth, "Interference Results");
  setOutputFour(m_constructGeometryGroup, m_constructGeometryColor, m_constructGeometryFont,
                m_constructGeometryLayer, m_constructGeometryWidth, "Construction Geometry");
  // Ten font lists and ten width lists, one per output kind, the grid included.
  UICOMP_block* fonts[] = {m_wadOutputFont,          m_referenceOutputFont,    m_adultHic1000OutputFont,
                           m_adultHic1700OutputFont, m_childHic1000OutputFont, m_childHic1700OutputFont,
                           m_gridOutputFont,         m_legZonesOutputFont,     m_interferenceFont,
                           m_constructGeometryFont};
  UICOMP_block* widths[] = {m_wadOutputWidth,          m_referenceOutputWidth,    m_adultHic1000OutputWidth,
                            m_adultHic1700OutputWidth, m_childHic1000OutputWidth, m_childHic1700OutputWidth,
                            m_gridOutputWidth,         m_legZonesOutputWidth,     m_interferenceWidth,
                            m_constructGeometryWidth};
  for (UICOMP_block* font : fonts) setOutputFontList(font);
  for (UICOMP_block* width : widths) setOutputWidthList(width);
  askStandardBlock()->setVisibility(false);
}

// Nine of the ten groups collapse; the WAD output group keeps its state.
void PedproOutputSettings::set_data_from_customer_default(int) {
  UICOMP_block* collapsed[] = {m_referenceGroup,          m_adultHic1000OutputGroup, m_adultHic1700OutputGroup,
                               m_childHic1000OutputGroup, m_childHic1700OutputGroup, m_gridOutputGroup,
                               m_legZonesOutputGroup,     m_interferenceGroup,       m_constructGeometryGroup};
  for (UICOMP_block* group : collapsed) group->setLogical("Expanded", false);
}

// A layer outside 1 to 256 is refused as it is typed (value_changed), so
// that the main dialog never commits it: no layer fires out of range.
OM::UpdateResult PedproOutputSettings::update(UICOMP_block*) { return {1, -1}; }

bool PedproOutputSettings::value_changed(UICOMP_block* changed, const double* value) {
  // Only a layer block with a non-null value is checked; every other case reaches the return true
  // below and is accepted.
  for (UICOMP_block* layer : outputLayers(*this))
    if (changed == layer && value) return tessun::takeCheckedValue(tessun::kPedproLayerCheck, *value);
  return true;
}

}  // namespace ZRUI
}  // namespace Corvane
