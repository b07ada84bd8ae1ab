// The instrument panel visibility wizard's smart switches and levers: the
// geometry of switches and levers that may hide the instrument panel, given
// as closed loops of planar curves (kept as a smart collector when they
// change), as closed loops of curves on faces (a face, then curves that lie
// on it), or as bodies. Each method keeps its own geometry; the check wants
// something selected for the chosen method and its curves closed.
#include <algorithm>
#include <iterator>
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/curvecheck.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "vision/zr_ipvwiz_app.h"
#include "vision/zr_ipvwiz_selection.h"

namespace {

using namespace Corvane;

enum {
  kSslIntro = 0,
  kSslSeparator,
  kSslText,
  kHowText,
  kSslFrame,
  kPlanarToggle,
  kOnFaceToggle,
  kSolidToggle,
  kSslFrameEnd,
  kPlanarText,
  kPlanarNote,
  kOnFaceText,
  kOnFaceNote,
  kSolidText,
  kSolidNote,
  kSslSelection,
  kSslItemCount
};

// The method toggles by method.
constexpr int kSslToggles[3] = {kPlanarToggle, kOnFaceToggle, kSolidToggle};

// Host entity types of curves, and the solid subtypes of a face and of an
// edge.
constexpr int kCurveTypes[] = {3, 5, 6, 7, 9};
constexpr int kSolidType = 70;
constexpr int kFaceSubtype = 2;
constexpr int kEdgeSubtype = 3;

// What the dialog keeps while it is shown: the planar curves' collectors,
// whether they are on, and whether the user changed the planar curves.
struct SslDialogState {
  UI_SC_data_s collectors{};
  bool collectorsActive = false;
  bool changed = false;
};
SslDialogState sslState;

void sslResetState() { sslState = SslDialogState(); }
const tessun::LibraryStateReset kSslReset(sslResetState);

// The selection filters by what they admit.
const SEL_filter_triple_s kCurveFilter[] = {{70, 3, 1}, {3, -1, -1}, {5, -1, -1},
                                            {6, -1, -1}, {7, -1, -1}, {9, -1, -1}};
const SEL_filter_triple_s kFaceFilter[] = {{70, 2, 20}};
const SEL_filter_triple_s kCurveOrFaceFilter[] = {{70, 3, 1}, {3, -1, -1}, {5, -1, -1}, {6, -1, -1},
                                                  {7, -1, -1}, {9, -1, -1}, {70, 2, 20}};
const SEL_filter_triple_s kBodyFilter[] = {{70, 0, 0}};

SEL_selection_p sslSelection() { return ZR_IPVWIZ_ask_selection(); }
SEL_list_p sslSharedList() { return SEL_ask_selected_objects(sslSelection()); }

ZR_IPVWIZ_ssl_group* sslGroupOf(ZR_WIZ_design_step* step) {
  return static_cast<ZR_IPVWIZ_ssl_group*>(step->askGroup());
}
SSL_Option_t methodOf(ZR_IPVWIZ_ssl_group* group) {
  SSL_Option_t option = SSL_OPTION_PLANAR_CURVES;
  group->askSSLOption(&option);
  return option;
}
std::vector<tag_t> graphicsOf(ZR_IPVWIZ_ssl_group* group, SSL_GraphicType_t type) {
  int count = 0;
  tag_t* tags = nullptr;
  group->askSSLGraphics(type, &count, &tags);
  return ZR_IPVWIZ_take_tags(count, tags);
}
tag_t currentFaceOf(ZR_IPVWIZ_ssl_group* group) {
  tag_t face = NULL_TAG;
  group->askCurrentFace(&face);
  return face;
}
tag_t sslCollectorOf(ZR_IPVWIZ_ssl_group* group) {
  tag_t collector = NULL_TAG;
  group->askSSLCollector(&collector);
  return collector;
}
bool contains(const std::vector<tag_t>& tags, tag_t tag) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

void sslTypeOf(tag_t object, int* type, int* subtype) {
  if (int rc = RM_ask_entity_type_and_subtype(object, type, subtype)) ERROR_raise(rc);
}
bool isCurve(int type, int subtype) {
  return std::find(std::begin(kCurveTypes), std::end(kCurveTypes), type) != std::end(kCurveTypes) ||
         (type == kSolidType && subtype == kEdgeSubtype);
}
bool isFace(tag_t object) {
  int type = 0, subtype = 0;
  sslTypeOf(object, &type, &subtype);
  return type == kSolidType && subtype == kFaceSubtype;
}

// Whether a curve lies on a face, asked inside the programming interface.
// The answer starts true: a face the host cannot judge (one that is not
// planar) leaves the curve to the user, who picked it on that face; so does
// a query that fails, whose code is therefore no answer here.
bool curveOnFace(tag_t curve, tag_t face) {
  bool on = true;
  ZR_UTIL_begin_api();
  (void)HK_ZR_ipv_is_curve_on_face(curve, face, &on);
  ZR_UTIL_end_api();
  return on;
}

// The stored curves on a face that lie on `face`, in stored order.
std::vector<tag_t> curvesOnFace(ZR_IPVWIZ_ssl_group* group, tag_t face) {
  std::vector<tag_t> out;
  if (face == NULL_TAG) return out;
  for (tag_t curve : graphicsOf(group, SSL_FACE_CURVES))
    if (curveOnFace(curve, face)) out.push_back(curve);
  return out;
}

// With curves on a face, a curve is taken only when it lies on the face
// being worked on; everything else is taken.
bool sslAccepts(ZR_WIZ_design_step* step, tag_t object, int type, int subtype) {
  ZR_IPVWIZ_ssl_group* group = sslGroupOf(step);
  if (methodOf(group) != SSL_OPTION_CURVES_ON_FACE || !isCurve(type, subtype)) return true;
  const tag_t face = currentFaceOf(group);
  return face != NULL_TAG && curveOnFace(object, face);
}

int ZR_IPVWIZ_ssl_selection_filter(tag_t object, int, void* client) {
  int type = 0, subtype = 0;
  sslTypeOf(object, &type, &subtype);
  return sslAccepts(static_cast<ZR_WIZ_design_step*>(client), object, type, subtype) ? 1 : 0;
}

int ZR_IPVWIZ_ssl_collector_filter(tag_t object, int, void* client) {
  return ZR_IPVWIZ_ssl_selection_filter(object, 0, client);
}

template <std::size_t N>
void setFilter(const SEL_filter_triple_s (&triples)[N], const char* prompt) {
  SEL_enable_filter_triples(sslSelection(), static_cast<int>(N), triples);
  mtPromptArea(prompt);
}

// The filter and prompt of the method: with curves on a face, a face first;
// then curves on it until they close, after which a new face may follow.
void ZR_IPVWIZ_ssl_update_filter(ZR_WIZ_design_step* step) {
  ZR_IPVWIZ_ssl_group* group = sslGroupOf(step);
  switch (methodOf(group)) {
    case SSL_OPTION_PLANAR_CURVES:
      setFilter(kCurveFilter, "Select planar curves, then next when done");
      return;
    case SSL_OPTION_CURVES_ON_FACE: {
      const tag_t face = currentFaceOf(group);
      if (face == NULL_TAG) {
        setFilter(kFaceFilter, "Select a face");
        return;
      }
      const std::vector<tag_t> curves = curvesOnFace(group, face);
      if (!curves.empty() && ZR_IPVWIZ_chain_is_closed(ZR_IPVWIZ_ask_chain_status(curves)))
        setFilter(kCurveOrFaceFilter, "Select a new face or curves on current selected face");
      else
        setFilter(kCurveFilter, "Select curves on current selected face");
      return;
    }
    default:
      setFilter(kBodyFilter, "Select bodies or sheet bodies of smart switches/levers");
      return;
  }
}

void sslDisableCollectors() {
  if (!sslState.collectorsActive) return;
  ZR_UTIL_disable_collectors(&sslState.collectors.kind, sslSelection());
  sslState.collectorsActive = false;
}

// Fills the selection with the method's geometry, with the collectors on
// for planar curves only; Next needs the method's geometry.
void ZR_IPVWIZ_ssl_load_selection(MT_dialog_p dialog, ZR_WIZ_design_step* step, int option) {
  ZR_IPVWIZ_ssl_group* group = sslGroupOf(step);
  SEL_free_list(sslSharedList());
  std::vector<tag_t> last;
  switch (option) {
    case SSL_OPTION_PLANAR_CURVES:
      last = graphicsOf(group, SSL_PLANAR_CURVES);
      ZR_IPVWIZ_load_list(sslCollectorOf(group), last);
      if (!sslState.collectorsActive)
        if (int rc = ZR_UTIL_enable_collectors(&sslState.collectors, sslSelection(), 0)) ERROR_raise(rc);
      sslState.collectorsActive = true;
      break;
    case SSL_OPTION_CURVES_ON_FACE: {
      sslDisableCollectors();
      const std::vector<tag_t> curves = graphicsOf(group, SSL_FACE_CURVES);
      last = graphicsOf(group, SSL_FACES);
      std::vector<tag_t> shown = curves;
      shown.insert(shown.end(), last.begin(), last.end());
      ZR_IPVWIZ_show_list(shown);
      break;
    }
    case SSL_OPTION_SOLIDS:
      sslDisableCollectors();
      last = graphicsOf(group, SSL_BODIES);
      ZR_IPVWIZ_show_list(last);
      break;
    default:
      break;
  }
  WIZ_change_next_sensitivity(dialog, !last.empty());
  SEL_highlight_list(sslSharedList());
}

// Changed planar curves become the group's collector (none when they are
// not all in the work part); unchanged ones keep theirs.
void ZR_IPVWIZ_ssl_store_collector(ZR_WIZ_design_step* step) {
  ZR_IPVWIZ_ssl_group* group = sslGroupOf(step);
  const tag_t collector = sslCollectorOf(group);
  if (sslState.changed) {
    group->setSSLCollector(ZR_IPVWIZ_store_list(graphicsOf(group, SSL_PLANAR_CURVES), collector));
    sslState.changed = false;
  } else {
    group->setSSLCollector(collector);
  }
}

// Curves on a face: a face picked becomes the face being worked on; a face
// taken out takes the curves lying on it along.
void followFaces(ZR_IPVWIZ_ssl_group* group, const ZR_IPVWIZ_selection_event_s& event) {
  for (tag_t object : event.selected) {
    if (contains(graphicsOf(group, SSL_FACES), object) || contains(graphicsOf(group, SSL_FACE_CURVES), object))
      continue;
    if (isFace(object)) {
      group->setCurrentFace(object);
      group->addSSLGraphics(SSL_FACES, 1, &object);
    } else {
      group->addSSLGraphics(SSL_FACE_CURVES, 1, &object);
    }
  }
  for (tag_t object : event.deselected) {
    if (!isFace(object)) {
      group->removeSSLGraphics(SSL_FACE_CURVES, 1, &object);
      continue;
    }
    group->removeSSLGraphics(SSL_FACES, 1, &object);
    if (currentFaceOf(group) == object) {
      const std::vector<tag_t> faces = graphicsOf(group, SSL_FACES);
      group->setCurrentFace(faces.empty() ? NULL_TAG : faces.back());
    }
    std::vector<tag_t> lying = curvesOnFace(group, object);
    if (!lying.empty()) group->removeSSLGraphics(SSL_FACE_CURVES, static_cast<int>(lying.size()), lying.data());
  }
  std::vector<tag_t> shown = graphicsOf(group, SSL_FACE_CURVES);
  const std::vector<tag_t> faces = graphicsOf(group, SSL_FACES);
  shown.insert(shown.end(), faces.begin(), faces.end());
  ZR_IPVWIZ_show_list(shown);
}

void ZR_IPVWIZ_ssl_selected_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_IPVWIZ_ssl_group* group = sslGroupOf(step);
  const ZR_IPVWIZ_selection_event_s event = ZR_IPVWIZ_ask_selection_event();
  switch (methodOf(group)) {
    case SSL_OPTION_PLANAR_CURVES: {
      std::vector<tag_t> curves = ZR_IPVWIZ_apply_selection_event(graphicsOf(group, SSL_PLANAR_CURVES), event);
      group->setSSLGraphics(SSL_PLANAR_CURVES, static_cast<int>(curves.size()), curves.data());
      if (event.changed()) sslState.changed = true;
      break;
    }
    case SSL_OPTION_CURVES_ON_FACE:
      followFaces(group, event);
      break;
    default: {
      std::vector<tag_t> bodies = ZR_IPVWIZ_apply_selection_event(graphicsOf(group, SSL_BODIES), event);
      ZR_IPVWIZ_show_list(bodies);
      group->setSSLGraphics(SSL_BODIES, static_cast<int>(bodies.size()), bodies.data());
      break;
    }
  }
  int listed = 0;
  if (int rc = SEL_ask_num_objects_in_list(sslSharedList(), &listed)) ERROR_raise(rc);
  WIZ_change_next_sensitivity(dialog, listed > 0);
  SEL_highlight_list(sslSharedList());
  ZR_IPVWIZ_ssl_update_filter(step);
}

void showMethod(MT_dialog_p dialog, int method) {
  for (int m = 0; m < 3; ++m) tessun::dialogItem(dialog, kSslToggles[m]).ivalue = m == method ? 1 : 0;
}

// The toggles act as one choice: the one the user touched ends set.
void ZR_IPVWIZ_ssl_toggled_cb(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_IPVWIZ_ssl_group* group = sslGroupOf(step);
  const int method = item == kPlanarToggle ? 0 : item == kOnFaceToggle ? 1 : 2;
  if (methodOf(group) == SSL_OPTION_PLANAR_CURVES) ZR_IPVWIZ_ssl_store_collector(step);
  showMethod(dialog, method);
  group->setSSLOption(static_cast<SSL_Option_t>(method));
  ZR_IPVWIZ_ssl_update_filter(step);
  ZR_IPVWIZ_ssl_load_selection(dialog, step, method);
}

void ZR_IPVWIZ_ssl_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  const SSL_Option_t method = methodOf(sslGroupOf(step));
  sslState.changed = false;
  ZR_UTIL_init_collector_data_c(&sslState.collectors);
  sslState.collectors.filter = ZR_IPVWIZ_ssl_collector_filter;
  sslState.collectors.filterClient = step;
  DISP_refresh();
  showMethod(dialog, method);
  ZR_IPVWIZ_ssl_update_filter(step);
  ZR_IPVWIZ_ssl_load_selection(dialog, step, method);
  mtPromptArea("Select the method and the corresponding objects that define the smart switches/levers");
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
}

void ZR_IPVWIZ_ssl_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  if (methodOf(sslGroupOf(step)) == SSL_OPTION_PLANAR_CURVES) ZR_IPVWIZ_ssl_store_collector(step);
  ZR_UTIL_disable_collectors(&sslState.collectors.kind, sslSelection());
  sslState.collectorsActive = false;
  SEL_free_list(sslSharedList());
  step->askGroup()->setReadyForApply(true);
}

// Why the geometry of a method does not do, shown in the status area and
// an error dialog.
void reportNoSelection() {
  mtStatusArea("No Selection");
  const char* lines[] = {"No smart switches have been selected. Please modify the analysis type",
                         "or select smart switches geometry from screen."};
  mtErrorDialog("No Selection", lines, 2);
}
void reportOpenLoop() {
  mtStatusArea("Open loop of curves");
  const char* lines[] = {"Please modify your selection so that the curves form a closed loop."};
  mtErrorDialog("Open Loop of Curves", lines, 1);
}

}  // namespace

namespace Corvane {

int ZR_IPVWIZ_ssl_step::uiMain() {
  sslState.collectorsActive = false;
  MT_item_s items[kSslItemCount];
  drawIntroArea(items, kSslIntro);
  tessun::setSeparator(items[kSslSeparator]);
  tessun::setLabel(items[kSslText], "Smart switches/levers may be defined in one of three ways.");
  tessun::setLabel(items[kHowText], "Select the method and the corresponding objects.");
  tessun::setBeginGroup(items[kSslFrame], 3);
  const struct {
    int item;
    const char* label;
    const char* bitmap;
  } toggles[] = {{kPlanarToggle, "Smart Switches/Levers as Planar Curves", "planar_curves_lc.bmp"},
                 {kOnFaceToggle, "Smart Switches/Levers as Curves on a Face", "ipv_curves_on_face_lc.bmp"},
                 {kSolidToggle, "Toggle", "geometry2_lc.bmp"}};
  for (const auto& t : toggles) {
    tessun::setToggle(items[t.item], t.label, false);
    items[t.item].bitmap = t.bitmap;
    items[t.item].valueChanged = ZR_IPVWIZ_ssl_toggled_cb;
    items[t.item].valueClient = this;
  }
  tessun::setEndGroup(items[kSslFrameEnd]);
  tessun::setLabel(items[kPlanarText], "Smart Switches/Levers as Planar Curves");
  tessun::setLabel(items[kPlanarNote], "(Select closed loops of curves)");
  tessun::setLabel(items[kOnFaceText], "Smart Switches/Levers as Curves on a Face");
  tessun::setLabel(items[kOnFaceNote], "(Select face and then curves lying on the face)");
  tessun::setLabel(items[kSolidText], "Smart Switches/Levers as Solid");
  tessun::setLabel(items[kSolidNote], "(Select Solid Body)");
  tessun::setSelection(items[kSslSelection]);
  items[kSslSelection].selection = sslSelection();
  SEL_set_defaults(sslSelection(), 32, 0, ZR_IPVWIZ_ssl_selection_filter, ZR_IPVWIZ_ssl_selected_cb, this);
  SEL_enable_filter_triples(sslSelection(), static_cast<int>(std::size(kCurveFilter)), kCurveFilter);
  return tessun::runStepDialog(this, items, kSslItemCount, ZR_IPVWIZ_ssl_construct_cb, ZR_IPVWIZ_ssl_destroy_cb,
                               this);
}

bool ZR_IPVWIZ_ssl_step::check_input() {
  ZR_IPVWIZ_ssl_group* group = sslGroupOf(this);
  mtClearStatusArea();
  bool result = true;
  const SSL_Option_t method = methodOf(group);
  if (method == SSL_OPTION_PLANAR_CURVES || method == SSL_OPTION_CURVES_ON_FACE) {
    const std::vector<tag_t> curves =
        graphicsOf(group, method == SSL_OPTION_PLANAR_CURVES ? SSL_PLANAR_CURVES : SSL_FACE_CURVES);
    if (curves.empty()) {
      reportNoSelection();
      result = false;
    } else if (!ZR_IPVWIZ_chain_is_closed(ZR_IPVWIZ_ask_chain_status(curves))) {
      reportOpenLoop();
      result = false;
    }
  } else if (method == SSL_OPTION_SOLIDS && graphicsOf(group, SSL_BODIES).empty()) {
    reportNoSelection();
    result = false;
  }
  setResult(result);
  return result;
}

void ZR_IPVWIZ_ssl_group::apply() {
  if (!isAvailable()) return;
  auto* step = static_cast<ZR_IPVWIZ_ssl_step*>(getStepAtIndex(0));
  step->setResult(step->check_input());
  step->setStatus(true);
}

// Only an analysis that includes the switches and levers uses them, once
// the analysis step is done.
bool ZR_IPVWIZ_ssl_group::isAvailable() {
  auto* app = static_cast<ZR_IPVWIZ_app*>(askApp());
  ZR_WIZ_design_step* analysis = app->askStep(ZR_IPVWIZ_ANALYSIS_GROUP, 0);
  return app->askAnalysisOption() != ZR_IPVWIZ_ANALYSIS_WHEEL && analysis && analysis->askStatus();
}

int ZR_IPVWIZ_ssl_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_IPVWIZ_ssl_group::askMb3Actions() {
  return ZR_IPVWIZ_edit_action(NULL_TAG, askGroupNumber(), 0);
}

}  // namespace Corvane
