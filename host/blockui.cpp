// Host block-dialog framework: blocks, the feature dialog base, the
// commands that run a dialog class by name through the scripted user, the
// message display, and the builder kit's builders and their commit.
#include "host/blockui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <nlohmann/json.hpp>

#include "host/error.h"
#include "host/internal/blockui.h"
#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/om.h"
#include "host/internal/rules.h"
#include "host/internal/select.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/ui.h"
#include "host/undo.h"

namespace Corvane {

int JA_BUILDERClassId = 0;
int JA_FEATURE_BUILDERClassId = 0;
int UICOMP_featureClassId = 0;
#define CORVANE_DEFINE_BLOCK_ID(Name, Kind, KindName) int Name##ClassId = 0;
CORVANE_BLOCK_CLASSES(CORVANE_DEFINE_BLOCK_ID)
namespace UI {
namespace Comp {
int ColorPickerClassId = 0;
int AssociativeClassId = 0;
}  // namespace Comp
}  // namespace UI

// The framework's access to what a block and a builder keep.
struct BlockAccess {
  static void bind(UICOMP_block* b, const std::string& name, UICOMP_feature* dialog) {
    b->name_ = name;
    b->dialog_ = dialog;
  }
  static UICOMP_block* group(const UICOMP_block* b) { return b->group_; }
  static BlockValue& value(UICOMP_block* b) { return b->value(); }
};
struct BuilderAccess {
  static JA_FEATURE_BUILDER* make(const std::string& className, tag_t part);
  static const std::string& className(const JA_FEATURE_BUILDER* b) { return b->className_; }
  static tag_t part(const JA_FEATURE_BUILDER* b) { return b->part_; }
  static void setFeature(JA_FEATURE_BUILDER* b, tag_t feature) { b->feature_ = feature; }
  static std::map<std::string, BlockValue>& values(JA_FEATURE_BUILDER* b) { return b->values_; }
};

namespace {

template <class T>
OM::Object* createHostObject(void* memory, int type, void* data) {
  return memory ? new (memory) T(type, data) : nullptr;
}
template <class T>
std::size_t sizeOfHostObject(void*) {
  return sizeof(T);
}

struct BlockUiClasses {
  BlockUiClasses() {
    host::registerHostClass("Corvane::JA_BUILDER", "Corvane::OM::TaggedObject", &JA_BUILDERClassId,
                            createHostObject<JA_BUILDER>, sizeOfHostObject<JA_BUILDER>);
    host::registerHostClass("Corvane::JA_FEATURE_BUILDER", "Corvane::JA_BUILDER", &JA_FEATURE_BUILDERClassId,
                            createHostObject<JA_FEATURE_BUILDER>, sizeOfHostObject<JA_FEATURE_BUILDER>);
    host::registerHostClass("Corvane::UICOMP_feature", "Corvane::OM::TaggedObject", &UICOMP_featureClassId,
                            createHostObject<UICOMP_feature>, sizeOfHostObject<UICOMP_feature>);
    host::registerHostClass("Corvane::UICOMP_block", "Corvane::OM::TaggedObject", &blockClassId);
#define CORVANE_REGISTER_BLOCK(Name, Kind, KindName)                                          \
  host::registerHostClass("Corvane::" #Name, "Corvane::UICOMP_block", &Name##ClassId,        \
                          createHostObject<Name>, sizeOfHostObject<Name>);
    CORVANE_BLOCK_CLASSES(CORVANE_REGISTER_BLOCK)
    host::registerHostClass("Corvane::UI::Comp::ColorPicker", "Corvane::UICOMP_block", &UI::Comp::ColorPickerClassId,
                            createHostObject<UI::Comp::ColorPicker>, sizeOfHostObject<UI::Comp::ColorPicker>);
    host::registerHostClass("Corvane::UI::Comp::Associative", "Corvane::UICOMP_block", &UI::Comp::AssociativeClassId,
                            createHostObject<UI::Comp::Associative>, sizeOfHostObject<UI::Comp::Associative>);
    host::declareStandIn({"", "checking_level",
                          "the host's checking level: above 0 the host checks the objects it is handed", "0"});
  }
  int blockClassId = 0;
} blockUiClasses;

// ---------------------------------------------------------------------------
// Builder classes of the kit

std::vector<host::FeatureBuilderClass>& builderClasses() {
  static auto* classes = new std::vector<host::FeatureBuilderClass>;
  return *classes;
}

const host::FeatureBuilderClass* builderClass(const std::string& name) {
  for (const host::FeatureBuilderClass& c : builderClasses())
    if (c.className == name) return &c;
  return nullptr;
}

// The shortest text that reads back as the number.
std::string builderNumberText(double value) {
  char text[40];
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

std::string builderObjectName(tag_t tag) {
  const host::Entity* e = host::viewObject(tag);
  if (e && !e->name.empty()) return e->name;
  return "#" + std::to_string(tag);
}

}  // namespace
}  // namespace Corvane

namespace host {

void declareFeatureBuilder(const FeatureBuilderClass& cls) {
  registerHostClass(cls.className, "Corvane::JA_FEATURE_BUILDER", cls.classId, cls.create, cls.size);
  Corvane::builderClasses().push_back(cls);
}

const FeatureBuilderClass* findFeatureBuilderClass(const std::string& className) {
  return Corvane::builderClass(className);
}

std::string featureInputs(const Part& part, const Entity& feature) {
  if (feature.builder.empty()) return "";
  for (const FeatureBuilderClass& c : Corvane::builderClasses())
    if (feature.builder == c.typeName) return c.inputs ? c.inputs(part, feature) : "";
  return "";
}

std::string builderLiteral(Corvane::BlockValueKind kind, const Corvane::BlockValue& v) {
  using Corvane::BlockValueKind;
  auto number = [&](std::size_t i) { return Corvane::builderNumberText(i < v.numbers.size() ? v.numbers[i] : 0.0); };
  switch (kind) {
    case BlockValueKind::kReal: return number(0);
    case BlockValueKind::kInteger: return std::to_string(v.numbers.empty() ? 0 : static_cast<int>(v.numbers[0]));
    case BlockValueKind::kLogical: return !v.numbers.empty() && v.numbers[0] != 0 ? "true" : "false";
    case BlockValueKind::kPoint: {
      // A point nobody gave is none; a picked point keeps its object beside
      // its coordinates.
      if (v.numbers.empty() && v.objects.empty()) return "{}";
      const std::string point = "point(" + number(0) + "," + number(1) + "," + number(2) + ")";
      if (v.objects.empty()) return point;
      return "{" + point + "," + Corvane::builderObjectName(v.objects[0]) + "}";
    }
    case BlockValueKind::kVector: return "vector(" + number(0) + "," + number(1) + "," + number(2) + ")";
    case BlockValueKind::kObjects: {
      std::string s = "{";
      for (std::size_t i = 0; i < v.objects.size(); ++i) s += (i ? "," : "") + Corvane::builderObjectName(v.objects[i]);
      return s + "}";
    }
    case BlockValueKind::kNone: break;
  }
  return "";
}

namespace {

// An object a feature names: by its name in the part, or "#tag" for one
// without a name; 0 for none.
tag_t builderObjectOfName(const std::string& name, tag_t part) {
  tag_t tag = NULL_TAG;
  if (!name.empty() && name[0] == '#') {
    tag = static_cast<tag_t>(std::strtoul(name.c_str() + 1, nullptr, 10));
  } else if (Part* p = findPart(part)) {
    for (const auto& [t, o] : p->objects)
      if (o.name == name) tag = t;
  }
  return tag;
}

// A point property: "{}" none, "point(x,y,z)" given by coordinates, and
// "{point(x,y,z),NAME}" picked as the point object NAME. A picked point
// whose object is still there follows it (the feature is associative to
// it); one whose object is gone keeps the coordinates it was committed with.
Corvane::BlockValue builderPointValue(const std::string& literal, tag_t part) {
  Corvane::BlockValue v;
  std::string point = literal;
  std::string name;
  if (!literal.empty() && literal.front() == '{') {
    const std::size_t close = literal.find(')');
    if (close == std::string::npos) return v;
    point = literal.substr(1, close);
    const std::size_t comma = literal.find(',', close);
    const std::size_t end = literal.rfind('}');
    if (comma != std::string::npos && end != std::string::npos && end > comma)
      name = literal.substr(comma + 1, end - comma - 1);
  }
  const RuleValue r = parseRuleLiteral(point);
  if (r.kind != RuleValue::kPoint && r.kind != RuleValue::kVector) return v;
  v.numbers = {r.xyz[0], r.xyz[1], r.xyz[2]};
  if (name.empty()) return v;
  const tag_t object = builderObjectOfName(name, part);
  const Entity* e = object ? findObject(object) : nullptr;
  if (!e || !e->alive || e->type != kTypePoint) {
    v.lostObject = name;
    return v;
  }
  v.numbers = {e->pos[0], e->pos[1], e->pos[2]};
  v.objects = {object};
  return v;
}

}  // namespace

Corvane::BlockValue builderValue(Corvane::BlockValueKind kind, const std::string& literal, tag_t part) {
  using Corvane::BlockValueKind;
  Corvane::BlockValue v;
  if (kind == BlockValueKind::kPoint) return builderPointValue(literal, part);
  if (kind == BlockValueKind::kObjects) {
    // "{A,B}": objects by name, or "#tag" for one without a name.
    std::string inner = literal.size() >= 2 ? literal.substr(1, literal.size() - 2) : std::string();
    std::size_t start = 0;
    while (start < inner.size()) {
      std::size_t end = inner.find(',', start);
      if (end == std::string::npos) end = inner.size();
      if (const tag_t tag = builderObjectOfName(inner.substr(start, end - start), part)) v.objects.push_back(tag);
      start = end + 1;
    }
    return v;
  }
  RuleValue r = parseRuleLiteral(literal);
  switch (r.kind) {
    case RuleValue::kNumber: v.numbers = {r.number}; break;
    case RuleValue::kInteger: v.numbers = {static_cast<double>(r.integer)}; break;
    case RuleValue::kBoolean: v.numbers = {r.boolean ? 1.0 : 0.0}; break;
    case RuleValue::kPoint:
    case RuleValue::kVector: v.numbers = {r.xyz[0], r.xyz[1], r.xyz[2]}; break;
    default: break;
  }
  return v;
}

int createFeatureBuilder(const char* call, const char* className, tag_t part, tag_t feature, tag_t* builder) {
  *builder = NULL_TAG;
  if (int rc = fault(call, true)) return rc;
  const FeatureBuilderClass* cls = Corvane::builderClass(className);
  if (!cls) return 580002;
  if (feature) {
    const Entity* e = viewObject(feature);
    if (!e || e->type != kTypeFeature || e->builder != cls->typeName) return 630001;
  }
  Corvane::JA_FEATURE_BUILDER* b = Corvane::BuilderAccess::make(className, part);
  auto& values = Corvane::BuilderAccess::values(b);
  for (const FeatureBuilderProperty& p : cls->properties)
    values[p.name] = builderValue(p.kind, p.fallback, part);
  if (feature) {
    const Entity* e = viewObject(feature);
    for (const auto& [name, literal] : e->properties) {
      auto it = values.find(name);
      if (it != values.end()) it->second = builderValue(b->askPropertyKind(name), literal, part);
    }
    Corvane::BuilderAccess::setFeature(b, feature);
  }
  *builder = b->askTag();
  record({{"builder", cls->typeName}, {"feature", feature}, {"tag", *builder}});
  return 0;
}

}  // namespace host

namespace Corvane {

JA_FEATURE_BUILDER* BuilderAccess::make(const std::string& className, tag_t part) {
  const host::FeatureBuilderClass* cls = builderClass(className);
  auto* b = static_cast<JA_FEATURE_BUILDER*>(OM::ObjectFactory::CreateObject(*cls->classId, 1, nullptr));
  b->className_ = className;
  b->part_ = part;
  return b;
}

BlockValue* JA_FEATURE_BUILDER::askProperty(const std::string& name) {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

BlockValueKind JA_FEATURE_BUILDER::askPropertyKind(const std::string& name) const {
  if (const host::FeatureBuilderClass* cls = builderClass(className_))
    for (const host::FeatureBuilderProperty& p : cls->properties)
      if (p.name == name) return p.kind;
  return BlockValueKind::kNone;
}

// ---------------------------------------------------------------------------
// Blocks

const BlockValue& UICOMP_block::value() const { return const_cast<UICOMP_block*>(this)->value(); }

BlockValue& UICOMP_block::value() {
  if (dialog_)
    if (JA_BUILDER* b = dialog_->askBuilder())
      if (OM::IsSubClass(b->askClassId(), JA_FEATURE_BUILDERClassId))
        if (BlockValue* v = static_cast<JA_FEATURE_BUILDER*>(b)->askProperty(name_)) return *v;
  return own_;
}

void UICOMP_block::setString(const char* property, const char* text) { texts_[property] = text ? text : ""; }
void UICOMP_block::setStrings(const char* property, int count, const char* const* texts) {
  std::vector<std::string>& list = lists_[property];
  list.clear();
  for (int i = 0; i < count; ++i) list.push_back(texts[i] ? texts[i] : "");
}
void UICOMP_block::setBits(const char* property, unsigned int bits) { numbers_[property] = bits; }
void UICOMP_block::setEnumeration(const char* property, int value) { numbers_[property] = value; }
void UICOMP_block::setLogical(const char* property, bool value) { numbers_[property] = value ? 1 : 0; }
void UICOMP_block::setInteger(const char* property, int value) { numbers_[property] = value; }
void UICOMP_block::setReal(const char* property, double value) { numbers_[property] = value; }
void UICOMP_block::setSetting(const char* which, int value) { numbers_[std::string("setting:") + which] = value; }

std::string UICOMP_block::askString(const char* property) const {
  auto it = texts_.find(property);
  return it == texts_.end() ? std::string() : it->second;
}
std::vector<std::string> UICOMP_block::askStrings(const char* property) const {
  auto it = lists_.find(property);
  return it == lists_.end() ? std::vector<std::string>() : it->second;
}
double UICOMP_block::askNumber(const char* property, double fallback) const {
  auto it = numbers_.find(property);
  return it == numbers_.end() ? fallback : it->second;
}

double UICOMP_block::askDouble() const { return value().numbers.empty() ? 0.0 : value().numbers[0]; }
void UICOMP_block::setDouble(double v) { value().numbers = {v}; }
int UICOMP_block::askInteger() const {
  return static_cast<int>(askDouble()) - static_cast<int>(askNumber("FirstValue", 0));
}
void UICOMP_block::setIntegerValue(int v) {
  value().numbers = {static_cast<double>(v + static_cast<int>(askNumber("FirstValue", 0)))};
}
void UICOMP_block::setItemSensitivity(int item, bool sensitive) {
  numbers_["ItemSensitivity:" + std::to_string(item)] = sensitive ? 1 : 0;
}
bool UICOMP_block::isItemSensitive(int item) const {
  return askNumber(("ItemSensitivity:" + std::to_string(item)).c_str(), 1) != 0;
}
bool UICOMP_block::askLogical() const { return askDouble() != 0; }
void UICOMP_block::setLogicalValue(bool v) { value().numbers = {v ? 1.0 : 0.0}; }
void UICOMP_block::askPoint(double point[3]) const {
  const BlockValue& v = value();
  for (int k = 0; k < 3; ++k) point[k] = k < static_cast<int>(v.numbers.size()) ? v.numbers[k] : 0.0;
}
void UICOMP_block::setPoint(const double point[3]) {
  value().numbers = {point[0], point[1], point[2]};
  if (kind_ == BlockValueKind::kPoint) value().objects.clear();
  value().lostObject.clear();
}
void UICOMP_block::setPickedPoint(const double point[3], tag_t object) {
  value().numbers = {point[0], point[1], point[2]};
  value().objects = {object};
  value().lostObject.clear();
}
tag_t UICOMP_block::askPickedPoint() const { return value().objects.empty() ? NULL_TAG : value().objects[0]; }

void UICOMP_block::askSelectedObjects(int* count, tag_t** objects) const {
  const std::vector<tag_t>& tags = value().objects;
  *count = static_cast<int>(tags.size());
  *objects = nullptr;
  if (tags.empty()) return;
  *objects = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
  for (std::size_t i = 0; i < tags.size(); ++i) (*objects)[i] = tags[i];
}
void UICOMP_block::setSelectedObjects(int count, const tag_t* objects) {
  value().objects.assign(objects, objects + count);
}

void UICOMP_block::refreshSelection() {
  std::vector<tag_t>& tags = value().objects;
  std::vector<tag_t> kept;
  for (tag_t t : tags) {
    const host::Entity* e = host::viewObject(t);
    if (e && e->alive) kept.push_back(t);
  }
  tags = kept;
  host::record({{"block_refresh", name_}});
}

void UICOMP_block::updateSection() { host::record({{"block_update", name_}}); }

void UICOMP_block::setMembers(int count, UICOMP_block* const* members) {
  members_.assign(members, members + count);
  for (UICOMP_block* m : members_) m->group_ = this;
}

// ---------------------------------------------------------------------------
// The feature dialog base

UICOMP_feature::~UICOMP_feature() {
  for (UICOMP_block* b : blocks_) OM_delete_object(b);
}

void UICOMP_feature::init(tag_t object) { editing_ = object != NULL_TAG; }
OM::UpdateResult UICOMP_feature::update(UICOMP_block*) { return {1, -1}; }
bool UICOMP_feature::value_changed(UICOMP_block*, const double*) { return true; }
int UICOMP_feature::ask_num_types() { return 0; }
int UICOMP_feature::ask_types(int, const char**, const char**) { return 0; }
void UICOMP_feature::type_changed(int) {}
bool UICOMP_feature::okay() { return true; }
int UICOMP_feature::filter(UICOMP_block*, tag_t, int*) { return 0; }
int UICOMP_feature::on_okay() { return on_apply(); }
void UICOMP_feature::dialog_post_constructor(void*) {}
const char* UICOMP_feature::ask_icon() { return "feature"; }
const char* UICOMP_feature::ask_help_context() { return ""; }
void UICOMP_feature::set_default_configuration() {}
void UICOMP_feature::set_data_from_customer_default(int) {}
void UICOMP_feature::set_title(const char* title) { title_ = title ? title : ""; }

void UICOMP_feature::create_tree(bool editing) {
  editing_ = editing;
  if (const int types = ask_num_types(); types > 0) {
    // The type selector comes first, over the builder's property "type".
    std::vector<const char*> names(static_cast<std::size_t>(types), nullptr);
    std::vector<const char*> seconds(static_cast<std::size_t>(types), nullptr);
    const int count = ask_types(types, names.data(), seconds.data());
    types_ = static_cast<UICOMP_block*>(OM::ObjectFactory::CreateObject(UICOMP_enumClassId, 1, nullptr));
    BlockAccess::bind(types_, "type", this);
    types_->setString("Title", "Type");
    types_->setStrings("Titles", count, names.data());
    blocks_.push_back(types_);
  }
  const OM::ClassRegistrant* r = host::classOfId(askClassId());
  for (int i = 0; r && i < r->numAttributes; ++i) {
    const OM::ClassAttributeStruct& a = r->attributes[i];
    if (a.type != OM::kReference || a.numAllowedClasses < 1 || !a.allowedClasses) continue;
    const OM::ClassRegistrant* blockClass = host::findClass(a.allowedClasses[0]);
    if (!blockClass || !host::classIsA(*blockClass->classId, "Corvane::UICOMP_block")) continue;
    auto* block = static_cast<UICOMP_block*>(OM::ObjectFactory::CreateObject(*blockClass->classId, 1, nullptr));
    const std::string name = a.name;
    BlockAccess::bind(block, name.compare(0, 2, "m_") == 0 ? name.substr(2) : name, this);
    *reinterpret_cast<OM::Object**>(reinterpret_cast<char*>(this) + a.offset) = block;
    blocks_.push_back(block);
  }
  standard_ = static_cast<UICOMP_block*>(OM::ObjectFactory::CreateObject(UICOMP_groupClassId, 1, nullptr));
  BlockAccess::bind(standard_, "standard", this);
  standard_->setString("Title", "Settings");
  blocks_.push_back(standard_);
  set_default_configuration();
  if (!editing) {
    set_data_from_customer_default(PART_ask_units(CONTEXT_ask_work_part()));
  }
}

namespace {

// The dialogs running now, the newest last.
std::vector<UICOMP_feature*>& runningDialogs() {
  static auto* dialogs = new std::vector<UICOMP_feature*>;
  return *dialogs;
}

}  // namespace

int UICOMP_feature::on_apply() {
  JA_BUILDER* b = askBuilder();
  if (!b || !OM::IsSubClass(b->askClassId(), JA_FEATURE_BUILDERClassId)) return 0;
  auto* builder = static_cast<JA_FEATURE_BUILDER*>(b);
  const host::FeatureBuilderClass* cls = builderClass(BuilderAccess::className(builder));
  int mark = 0;
  int rc = UNDO_KZ_set_mark(1, cls->title, &mark);
  if (rc == 0) {
    rc = host::commitFeatureBuilder(builder);
    if (rc != 0 && UNDO_KZ_ask_mark_exist(mark)) {
      // The commit changed nothing; its mark goes with it.
      (void)UNDO_KZ_undo_to_mark(mark, nullptr);  // the host's own mark, undone on the way out
      (void)UNDO_KZ_delete_mark(mark, nullptr);
    }
  }
  if (rc != 0) {
    char text[133];
    if (ERROR_decode(rc, text) != 0) std::snprintf(text, sizeof text, "Error code %d", rc);
    UIFW_ask_uifw()->display_message(text, 0);
  }
  return rc;
}

void UIFW::display_message(const char* text, int) {
  const std::vector<UICOMP_feature*>& running = runningDialogs();
  const std::string title = running.empty() ? std::string() : running.back()->ask_title();
  const char* lines[] = {text ? text : ""};
  static const char* ok[] = {"OK"};
  mtMessageDialog("error", title.c_str(), lines, 1, ok, 1, 0);
}

namespace OM {
bool IsSubClass(int classId, int parentClassId) {
  const ClassRegistrant* parent = host::classOfId(parentClassId);
  return parent && host::classIsA(classId, parent->name);
}
}  // namespace OM

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Committing a builder

namespace host {

int commitFeatureBuilder(Corvane::JA_FEATURE_BUILDER* builder) {
  if (int rc = fault("JA_FEATURE_BUILDER_commit", true)) return rc;
  const FeatureBuilderClass* cls = Corvane::builderClass(Corvane::BuilderAccess::className(builder));
  // A feature that is not associative keeps its points as coordinates
  // only: it does not follow the objects they were picked from.
  const Corvane::BlockValue* associative = builder->askProperty(kAssociativeProperty);
  const bool follows = !associative || associative->numbers.empty() || associative->numbers[0] != 0;
  // A feature at a point, or of a value, past what a number holds is not made.
  for (const FeatureBuilderProperty& p : cls->properties)
    if (!geom::finite(builder->askProperty(p.name)->numbers)) return kNotFiniteCoordinate;
  std::vector<std::pair<std::string, std::string>> properties;
  for (const FeatureBuilderProperty& p : cls->properties) {
    Corvane::BlockValue value = *builder->askProperty(p.name);
    if (p.kind == Corvane::BlockValueKind::kPoint && !follows) value.objects.clear();
    properties.emplace_back(p.name, builderLiteral(p.kind, value));
  }
  tag_t feature = builder->askFeature();
  if (Entity* existing = feature ? findObject(feature) : nullptr) {
    existing->properties = properties;
  } else {
    const tag_t part = Corvane::BuilderAccess::part(builder);
    // The feature's number: past every one the part gave its kind, so that
    // no two features bear one name, and a feature made after a delete
    // never takes the deleted one's name (nor what it left).
    const std::string base = std::string(cls->featureName) + "(";
    long long number = 1;
    if (Part* p = findPart(part)) {
      number = firstNumberFree(*p, base);
      journalPartFields(part);
      noteNumberGiven(*p, base, number);
    }
    Entity e;
    e.type = kTypeFeature;
    e.name = base + std::to_string(number) + ")";
    e.builder = cls->typeName;
    e.properties = properties;
    feature = addObject(part, e);
    Corvane::BuilderAccess::setFeature(builder, feature);
  }
  // What the feature is made from now is what a later update compares with.
  markFeatureInputs(Corvane::BuilderAccess::part(builder), feature);
  record({{"commit", cls->typeName}, {"feature", viewObject(feature)->name}});
  return 0;
}

}  // namespace host

// ---------------------------------------------------------------------------
// The commands

namespace {

using Corvane::BlockValueKind;
using Corvane::UICOMP_block;
using Corvane::UICOMP_feature;

// The name a block answers to: its label, title or label string; a block
// without one answers to its group's title when it is the group's first
// member, otherwise to its own name.
std::string blockLabel(const UICOMP_block* b) {
  for (const char* p : {"Label", "LabelString", "Title"}) {
    std::string s = b->askString(p);
    if (!s.empty()) return s;
  }
  if (const UICOMP_block* g = Corvane::BlockAccess::group(b))
    if (!g->askMembers().empty() && g->askMembers()[0] == b && !g->askString("Title").empty())
      return g->askString("Title");
  return b->askName();
}

// Whether a block holds what a required input asks: a selection at least
// one object, a point or direction a position given or picked; a value
// block always holds one.
bool blockFilled(const UICOMP_block* b) {
  const Corvane::BlockValue& v = Corvane::BlockAccess::value(const_cast<UICOMP_block*>(b));
  switch (b->askKind()) {
    case BlockValueKind::kObjects: return !v.objects.empty();
    case BlockValueKind::kPoint:
    case BlockValueKind::kVector: return !v.numbers.empty() || !v.objects.empty();
    default: return true;
  }
}

nlohmann::json blockJson(const UICOMP_block* b) {
  nlohmann::json j = {{"name", blockLabel(b)}, {"kind", b->askKindName()}};
  switch (b->askKind()) {
    case BlockValueKind::kReal: j["value"] = b->askDouble(); break;
    case BlockValueKind::kInteger:
      if (std::strcmp(b->askKindName(), "enum") == 0) {
        std::vector<std::string> titles = b->askStrings("Titles");
        int i = b->askInteger();
        j["value"] = i >= 0 && i < static_cast<int>(titles.size()) ? nlohmann::json(titles[i]) : nlohmann::json(i);
      } else {
        j["value"] = b->askInteger();
      }
      break;
    case BlockValueKind::kLogical: j["value"] = b->askLogical(); break;
    case BlockValueKind::kPoint:
    case BlockValueKind::kVector: {
      // A point nobody gave shows none.
      if (!blockFilled(b)) {
        j["value"] = nullptr;
        break;
      }
      double p[3];
      b->askPoint(p);
      j["value"] = {p[0], p[1], p[2]};
      if (const tag_t picked = b->askKind() == BlockValueKind::kPoint ? b->askPickedPoint() : NULL_TAG)
        j["picked"] = Corvane::builderObjectName(picked);
      // The point object the feature followed, gone: the block holds its
      // coordinates only.
      if (b->askKind() == BlockValueKind::kPoint && !b->askLostPointObject().empty())
        j["lost"] = b->askLostPointObject();
      break;
    }
    case BlockValueKind::kObjects: {
      nlohmann::json names = nlohmann::json::array();
      int n = 0;
      tag_t* tags = nullptr;
      b->askSelectedObjects(&n, &tags);
      for (int i = 0; i < n; ++i) names.push_back(Corvane::builderObjectName(tags[i]));
      SM_free(tags);
      j["value"] = names;
      break;
    }
    case BlockValueKind::kNone: break;
  }
  if (!b->isSensitive()) j["sensitive"] = false;
  return j;
}

// Whether the user sees a block: it is visible, and so is every group that
// holds it.
bool blockShown(const UICOMP_block* b) {
  for (; b; b = Corvane::BlockAccess::group(b))
    if (!b->isVisible()) return false;
  return true;
}

nlohmann::json shownBlocks(const UICOMP_feature* d) {
  nlohmann::json items = nlohmann::json::array();
  for (const UICOMP_block* b : d->askBlocks())
    if (blockShown(b)) items.push_back(blockJson(b));
  return items;
}

// Whether the user can work a shown block: it is sensitive, and so is every
// group that holds it.
bool blockSensitive(const UICOMP_block* b) {
  for (; b; b = Corvane::BlockAccess::group(b))
    if (!b->isSensitive()) return false;
  return true;
}

// The block an answer names; groups hold no value and answer to nothing.
// A shown block answers first; a hidden one (or one in a hidden group) is
// found too, so that the answer is refused naming it.
UICOMP_block* findBlock(const UICOMP_feature* d, const std::string& name) {
  for (bool shown : {true, false}) {
    auto settable = [shown](const UICOMP_block* b) {
      return blockShown(b) == shown && std::strcmp(b->askKindName(), "group") != 0;
    };
    for (UICOMP_block* b : d->askBlocks())
      if (settable(b) && blockLabel(b) == name) return b;
    for (UICOMP_block* b : d->askBlocks())
      if (settable(b) && b->askName() == name) return b;
  }
  return nullptr;
}

[[noreturn]] void badBlockAnswer(const std::string& dialog, const std::string& block, const std::string& what) {
  throw host::ScriptError("dialog \"" + dialog + "\": block \"" + block + "\" " + what);
}

// What a person cannot do with a block: the answer is refused.
[[noreturn]] void refuseBlockAnswer(const std::string& dialog, const std::string& block, const std::string& what) {
  throw host::RefusedAnswer("dialog \"" + dialog + "\": block \"" + block + "\" " + what);
}

// The object of a name the user picks in a block: one of the work part,
// its own or an occurrence shown in it, that lives; 0 when there is no
// object of that name; one in another part only, or deleted, is refused.
tag_t blockObjectNamed(const std::string& dialog, const std::string& block, const std::string& name) {
  const host::Pickable p = host::findPickable(CONTEXT_ask_work_part(), name, nullptr);
  if (!p.refusal.empty()) refuseBlockAnswer(dialog, block, "cannot take " + p.refusal);
  return p.object ? p.object->tag : NULL_TAG;
}

// The triples "type,subtype,detail ..." a selection block's filter holds
// under `property`.
std::vector<std::array<int, 3>> blockTriples(const UICOMP_block* b, const char* property) {
  std::vector<std::array<int, 3>> triples;
  std::istringstream in(b->askString(property));
  std::string triple;
  while (in >> triple) {
    std::array<int, 3> t{0, 0, 0};
    if (std::sscanf(triple.c_str(), "%d,%d,%d", &t[0], &t[1], &t[2]) == 3) triples.push_back(t);
  }
  return triples;
}

bool tripleMatches(const std::array<int, 3>& t, const host::Entity& o) {
  return t[0] == o.type && (t[1] == -1 || t[1] == o.subtype);
}

// The face bit of a selection block's "EntityType": a block whose entity
// type holds it takes faces alone.
constexpr unsigned kEntityTypeFaces = 16;

// Why a selection block does not take an object the user picks, "" when it
// does: its filter triples (enabled: one must match; switched off: none
// may), its entity type, and its scope ("Scope" 1: the work part's own
// objects, no occurrence).
std::string selectionRefuses(const UICOMP_block* b, const host::Entity& o) {
  const std::string what = "\"" + o.name + "\" (type " + std::to_string(o.type) + ", subtype " +
                           std::to_string(o.subtype) + ")";
  const std::vector<std::array<int, 3>> on = blockTriples(b, "FilterTriples");
  if (!on.empty() && std::none_of(on.begin(), on.end(), [&](const auto& t) { return tripleMatches(t, o); }))
    return "cannot take " + what + ": its filter takes other types";
  const std::vector<std::array<int, 3>> off = blockTriples(b, "FilterTriplesOff");
  if (std::any_of(off.begin(), off.end(), [&](const auto& t) { return tripleMatches(t, o); }))
    return "cannot take " + what + ": its filter leaves that type out";
  const unsigned entityType = static_cast<unsigned>(b->askNumber("EntityType", 0));
  if ((entityType & kEntityTypeFaces) && !(o.type == host::kTypeSolid && o.subtype == host::kSolidFace))
    return "cannot take " + what + ": it takes faces";
  if (b->askNumber("Scope", 0) == 1 && o.occurrenceOf != NULL_TAG)
    return "cannot take " + what + ": it takes the work part's own objects, not an occurrence";
  return std::string();
}

// Whether a selection block holds several objects: as its "Many" says, and
// without one a face or curve collector does, another selection one object.
bool selectionTakesMany(const UICOMP_block* b) {
  const double many = b->askNumber("Many", -1);
  if (many >= 0) return many != 0;
  return std::strcmp(b->askKindName(), "face_select") == 0 || std::strcmp(b->askKindName(), "section") == 0;
}

double blockNumberOf(const nlohmann::ordered_json& v, const std::string& dialog, const std::string& block) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    if (!s.empty() && end && *end == '\0' && std::isfinite(d)) return d;
  }
  badBlockAnswer(dialog, block, "takes a number, not " + v.dump());
}

// Whether a number the user enters lies within the block's
// "MinimumValue" and "MaximumValue", where it has them. The framework
// refuses one outside with a message of the dialog; the block keeps its
// value and nothing fires.
bool withinLimits(const UICOMP_block* b, double value) {
  const double low = b->askNumber("MinimumValue", -HUGE_VAL);
  const double high = b->askNumber("MaximumValue", HUGE_VAL);
  if (value >= low && value <= high) return true;
  std::string text;
  if (std::isfinite(low) && std::isfinite(high))
    text = "The value must lie between " + Corvane::builderNumberText(low) + " and " +
           Corvane::builderNumberText(high);
  else if (std::isfinite(low))
    text = "The value must be at least " + Corvane::builderNumberText(low);
  else
    text = "The value must be at most " + Corvane::builderNumberText(high);
  UIFW_ask_uifw()->display_message(text.c_str(), 0);
  return false;
}

// The shown blocks marked required ("StepStatus" 0) that hold nothing yet,
// by the names they answer to.
std::vector<std::string> missingInput(const UICOMP_feature* d) {
  std::vector<std::string> missing;
  for (const UICOMP_block* b : d->askBlocks())
    if (blockShown(b) && b->askNumber("StepStatus", 1) == 0 && !blockFilled(b)) missing.push_back(blockLabel(b));
  return missing;
}

// OK and Apply are available once the dialog asks for nothing more: its
// step status is not 0 and every required block holds its input.
bool okAvailable(const UICOMP_feature* d) { return d->ask_step_status() != 0 && missingInput(d).empty(); }

// Whether the dialog's filter takes an object the user picks in a block:
// the filter starts from 1 (take) and answers by `accept`; a failure of it
// is shown as the dialog's message and refuses the object. A refused
// object stops a script, and the sweep's user leaves it out.
bool filterTakes(UICOMP_feature* d, UICOMP_block* b, tag_t object, const std::string& name, const std::string& label) {
  int accept = 1;
  try {
    (void)d->filter(b, object, &accept);
  } catch (const Corvane::Error::Exception& e) {
    UIFW_ask_uifw()->display_message(e.what(), 0);
    accept = 0;
  }
  if (!accept && !host::user().sweep) badBlockAnswer(d->ask_title(), label, "does not take \"" + name + "\"");
  return accept != 0;
}

// Sets a block as the user would, from a session's value; false when the
// filter refused the point picked, which leaves the block as it was and
// fires nothing.
bool setBlock(UICOMP_feature* d, UICOMP_block* b, const nlohmann::ordered_json& v, const std::string& label) {
  const std::string& title = d->ask_title();
  if (!blockShown(b)) refuseBlockAnswer(title, label, "is hidden");
  if (!blockSensitive(b)) refuseBlockAnswer(title, label, "is not available");
  switch (b->askKind()) {
    case BlockValueKind::kReal: {
      const double n = blockNumberOf(v, title, label);
      if (!withinLimits(b, n)) return false;
      b->setDouble(n);
      break;
    }
    case BlockValueKind::kInteger:
      if (std::strcmp(b->askKindName(), "enum") == 0) {
        std::vector<std::string> titles = b->askStrings("Titles");
        int chosen = -1;
        for (std::size_t i = 0; i < titles.size(); ++i)
          if (v.is_string() && titles[i] == v.get<std::string>()) chosen = static_cast<int>(i);
        if (chosen < 0) badBlockAnswer(title, label, "has no option " + v.dump());
        if (!b->isItemSensitive(chosen)) refuseBlockAnswer(title, label, "option " + v.dump() + " is not available");
        b->setIntegerValue(chosen);
      } else {
        const double n = blockNumberOf(v, title, label);
        if (n != std::floor(n) || std::fabs(n) > 2147483647.0) badBlockAnswer(title, label, "takes a whole number");
        if (!withinLimits(b, n)) return false;
        b->setIntegerValue(static_cast<int>(n));
      }
      break;
    case BlockValueKind::kLogical:
      if (!v.is_boolean()) badBlockAnswer(title, label, "takes true or false");
      b->setLogicalValue(v.get<bool>());
      break;
    case BlockValueKind::kPoint:
    case BlockValueKind::kVector: {
      double p[3] = {0, 0, 0};
      if (b->askKind() == BlockValueKind::kVector && v == "reverse") {
        b->askPoint(p);
        for (double& c : p) c = c == 0 ? 0 : -c;  // no -0 shown for a zero component
      } else if (v.is_string() && b->askKind() == BlockValueKind::kPoint) {
        const tag_t picked = blockObjectNamed(title, label, v.get<std::string>());
        const host::Entity* e = host::viewObject(picked);
        if (!e) badBlockAnswer(title, label, "finds no point " + v.dump());
        if (!filterTakes(d, b, picked, v.get<std::string>(), label)) return false;
        for (int k = 0; k < 3; ++k) p[k] = e->pos[k];
        b->setPickedPoint(p, picked);
        break;
      } else if (v.is_array() && v.size() == 3) {
        for (int k = 0; k < 3; ++k) p[k] = blockNumberOf(v[k], title, label);
      } else {
        badBlockAnswer(title, label, "takes [x, y, z]");
      }
      b->setPoint(p);
      break;
    }
    case BlockValueKind::kObjects: {
      std::vector<tag_t> tags;
      nlohmann::ordered_json names = v.is_array() ? v : nlohmann::ordered_json::array({v});
      if (names.size() > 1 && !selectionTakesMany(b))
        refuseBlockAnswer(title, label, "takes one object, not " + std::to_string(names.size()));
      for (const auto& n : names) {
        tag_t t = n.is_string() ? blockObjectNamed(title, label, n.get<std::string>()) : NULL_TAG;
        if (!t) badBlockAnswer(title, label, "finds no object " + n.dump());
        const std::string refused = selectionRefuses(b, *host::viewObject(t));
        if (!refused.empty()) refuseBlockAnswer(title, label, refused);
        if (filterTakes(d, b, t, n.get<std::string>(), label)) tags.push_back(t);
      }
      b->setSelectedObjects(static_cast<int>(tags.size()), tags.data());
      break;
    }
    case BlockValueKind::kNone: b->runAction(); break;  // a button: pressing it fires it
  }
  return true;
}

// Runs one update; a host failure in it is shown as the dialog's message
// and the dialog stays open.
// A value the dialog refuses goes back to `before` and fires nothing.
void fire(UICOMP_feature* d, UICOMP_block* b, const Corvane::BlockValue& before) {
  try {
    const Corvane::BlockValue& now = Corvane::BlockAccess::value(b);
    const double number = now.numbers.empty() ? 0.0 : now.numbers[0];
    if (!d->value_changed(b, now.numbers.empty() ? nullptr : &number)) {
      Corvane::BlockAccess::value(b) = before;
      return;
    }
    // The dialog says afresh at each update whether it still asks for input.
    d->set_step_status(1);
    if (b == d->ask_types_block())
      d->type_changed(b->askInteger());
    else
      d->update(b);
  } catch (const Corvane::Error::Exception& e) {
    UIFW_ask_uifw()->display_message(e.what(), 0);
  }
}

struct RunningDialog {
  explicit RunningDialog(UICOMP_feature* d) : dialog(d) { Corvane::runningDialogs().push_back(d); }
  ~RunningDialog() {
    Corvane::runningDialogs().pop_back();
    Corvane::JA_BUILDER* builder = dialog->ask_delete_builder_on_destroy() ? dialog->askBuilder() : nullptr;
    OM_delete_object(dialog);
    if (builder) OM_delete_object(builder);
  }
  UICOMP_feature* dialog;
};

}  // namespace

namespace host {

int runBlockDialogCommand(const char* className, tag_t object, bool editing) {
  // A block dialog's command fails by raising: its dialog never showed.
  if (editing)
    fault("UIFW_edit_command", false);
  else
    fault("UIFW_create_command", false);
  host::record({{"block_dialog", className ? className : ""}, {"mode", editing ? "edit" : "create"}});
  const Corvane::OM::ClassRegistrant* r = className ? host::findClass(className) : nullptr;
  if (!r || !host::classIsA(*r->classId, "Corvane::UICOMP_feature")) ERROR_raise(580002);
  auto* d = static_cast<UICOMP_feature*>(Corvane::OM::ObjectFactory::CreateObject(*r->classId, 1, nullptr));
  RunningDialog running(d);
  d->init(object);
  d->dialog_post_constructor(nullptr);
  int result = 0;
  while (result == 0) {
    const nlohmann::json shown = shownBlocks(d);
    const int stepStatus = d->ask_step_status();
    const std::vector<std::string> missing = missingInput(d);
    nlohmann::ordered_json a;
    try {
      a = host::user().take("dialog", d->ask_title());
      host::requireAnswerKeys(a, "block dialog", "dialog \"" + d->ask_title() + "\"");
    } catch (const host::ScriptError&) {
      host::record({{"dialog", d->ask_title()}, {"items", shown}, {"answer", nullptr}});
      throw;
    }
    try {
      // What the answer expects the dialog to show; the sweep's user, whose
      // run took another road, gives up instead.
      if (a.contains("expect") && a["expect"].is_object())
        for (auto& [name, value] : a["expect"].items()) {
          UICOMP_block* b = findBlock(d, name);
          const nlohmann::json shownValue = b && blockShown(b) ? blockJson(b)["value"] : nlohmann::json();
          const bool same = shownValue.is_number() && value.is_number() ? shownValue.get<double>() == value.get<double>()
                                                                         : shownValue == nlohmann::json(value);
          if (same) continue;
          if (host::user().sweep) {
            a = {{"dialog", d->ask_title()}, {"do", "cancel"}, {"gave_up", true}};
            break;
          }
          badBlockAnswer(d->ask_title(), name, "shows " + shownValue.dump() + ", expected " + value.dump());
        }
      if (a.contains("set"))
        for (auto& [name, value] : a["set"].items()) {
          UICOMP_block* b = findBlock(d, name);
          if (!b) badBlockAnswer(d->ask_title(), name, "is not in the dialog");
          const Corvane::BlockValue before = Corvane::BlockAccess::value(b);
          if (setBlock(d, b, value, name)) fire(d, b, before);
        }
    } catch (const host::RefusedAnswer& e) {
      // What a person cannot do: the sweep's user, whose run took another
      // road, gives up and cancels the dialog.
      if (!host::user().sweep) {
        host::record({{"dialog", d->ask_title()}, {"items", shownBlocks(d)}, {"answer", a}, {"error", e.what()}});
        throw;
      }
      a = {{"dialog", d->ask_title()}, {"do", "cancel"}, {"gave_up", true}, {"refused", e.what()}};
    } catch (const host::ScriptError& e) {
      host::record({{"dialog", d->ask_title()}, {"items", shownBlocks(d)}, {"answer", a}, {"error", e.what()}});
      throw;
    }
    std::string action = a.value("do", std::string());
    // OK and Apply while the dialog still asks for input: a script's error,
    // like a button a user cannot press; the sweep's user gives up.
    if ((action == "ok" || action == "apply") && !okAvailable(d)) {
      if (!host::user().sweep) {
        const std::vector<std::string> now = missingInput(d);
        std::string why = now.empty() ? std::string("the dialog asks for more input") : "required input missing:";
        for (std::size_t i = 0; i < now.size(); ++i) why += (i ? ", \"" : " \"") + now[i] + "\"";
        host::record({{"dialog", d->ask_title()}, {"items", shownBlocks(d)}, {"answer", a},
                      {"error", (action == "ok" ? "OK" : "Apply") + std::string(" is not available: ") + why}});
        throw host::ScriptError("dialog \"" + d->ask_title() + "\": " + (action == "ok" ? "OK" : "Apply") +
                                " is not available: " + why);
      }
      a = {{"dialog", d->ask_title()}, {"do", "cancel"}, {"gave_up", true}};
      action = "cancel";
    }
    nlohmann::json event = {{"dialog", d->ask_title()}, {"items", shown}, {"answer", a}};
    if (stepStatus == 0) event["step_status"] = 0;
    if (stepStatus == 0 || !missing.empty()) event["ok_available"] = false;
    if (!missing.empty()) event["required"] = missing;
    host::record(event);
    if (action == "ok") {
      if (d->okay() && d->on_okay() == 0) result = 1;
    } else if (action == "apply") {
      (void)d->on_apply();  // a failed apply has shown its message; the dialog stays open
    } else if (action == "cancel") {
      result = 2;
    } else if (!action.empty()) {
      throw host::ScriptError("dialog \"" + d->ask_title() + "\" has no action \"" + action + "\"");
    }
  }
  return result;
}

}  // namespace host

int UIFW_edit_command(const char* className, tag_t feature, void*) {
  return host::runBlockDialogCommand(className, feature, true);
}

Corvane::UIFW* UIFW_ask_uifw() {
  static Corvane::UIFW framework;
  return Corvane::runningDialogs().empty() ? nullptr : &framework;
}

Corvane::OM::Object* TAG_ask_pointer_of_tag(tag_t tag) { return OM_object_of_tag(tag); }

int ERROR_ask_checking_level() {
  const nlohmann::json* level = host::standInOverride("checking_level");
  return level && level->is_number_integer() ? level->get<int>() : 0;
}

void OM_check_tag_class(tag_t tag, int classId) {
  Corvane::OM::Object* object = OM_object_of_tag(tag);
  if (!object || !Corvane::OM::IsSubClass(object->askClassId(), classId)) ERROR_raise(580014);
}

void FEATURE_RECORD_check_tag(tag_t tag) {
  const host::Entity* e = host::viewObject(tag);
  if (!e || e->type != host::kTypeFeature) ERROR_raise(630001);
}

void ERROR_raise_with_text(int code, const char* file, int line, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  host::record({{"raise", code}, {"text", text}, {"file", file ? file : ""}, {"line", line}});
  throw Corvane::Error::Exception(code, text);
}

void SMDF_display_labeled_conehead(int, const double point[3], const double direction[3], int, const char*) {
  host::record({{"conehead", {point[0], point[1], point[2]}}, {"direction", {direction[0], direction[1], direction[2]}}});
}

void base_Display_Refresh() { host::record({{"display_refresh", true}}); }

void SEL_enable_filter_triples(Corvane::UICOMP_block* block, int count, const int (*triples)[3], bool enable) {
  std::string list;
  for (int i = 0; i < count; ++i)
    list += (i ? " " : "") + std::to_string(triples[i][0]) + "," + std::to_string(triples[i][1]) + "," +
            std::to_string(triples[i][2]);
  block->setString(enable ? "FilterTriples" : "FilterTriplesOff", list.c_str());
}

void SEL_enable_all_faces(Corvane::UICOMP_block* block, bool enable) { block->setLogical("AllFaces", enable); }

void OM__log(Corvane::UICOMP_feature::UiOptions* options) { options->logged = true; }

void JA_BUILDER_destroy(Corvane::JA_BUILDER* builder) {
  host::fault("JA_BUILDER_destroy", false);
  OM_delete_object(builder);
}

void kzUIbeginSpecial() { host::record({{"ui_special", "begin"}}); }
void kzUIendSpecial() { host::record({{"ui_special", "end"}}); }
