// Host block-dialog framework: the feature dialog base class, its blocks,
// the commands that run a registered dialog class by name, the message
// display, and the host feature builders a dialog edits.
//
// A dialog class derives from Corvane::UICOMP_feature and lists its blocks
// as object references (type 4) to the host's block classes. Building the
// block tree makes one block per such attribute, named as the attribute
// without its "m_", and binds it to the builder's property of that name:
// the block shows and sets the builder's value. OK and Apply commit the
// builder into a feature inside an undo mark named with the builder's
// feature title (the dialog's create-mode title).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/om.h"

namespace Corvane {

// A value of a block or of a builder property: one number (real, integer,
// option index, logical 0 or 1), three (point, direction) or a list of
// objects (selections).
struct BlockValue {
  std::vector<double> numbers;
  std::vector<tag_t> objects;
  // A point an edit read back from a feature that had picked it as a point
  // object which is gone (deleted, or no longer a point): that object's
  // name as the feature named it. The value holds the coordinates the
  // feature was committed with and no object. Not part of the value.
  std::string lostObject;
  bool operator==(const BlockValue& o) const { return numbers == o.numbers && objects == o.objects; }
};

// The kinds of builder properties and block values.
enum class BlockValueKind { kNone, kReal, kInteger, kLogical, kPoint, kVector, kObjects };

// A host feature builder.
class JA_BUILDER : public OM::TaggedObject {
 public:
  JA_BUILDER(int memoryType, void* data) : OM::TaggedObject(memoryType, data) {}
};
extern int JA_BUILDERClassId;

// A feature builder of the host's builder kit: its class is declared as a
// table of properties (host::declareFeatureBuilder). It holds the values of
// one feature: the declared defaults in a create, the feature's values in
// an edit.
class JA_FEATURE_BUILDER : public JA_BUILDER {
 public:
  JA_FEATURE_BUILDER(int memoryType, void* data) : JA_BUILDER(memoryType, data) {}
  // The property of that name (exact), null when the class declares none.
  BlockValue* askProperty(const std::string& name);
  // The kind the class declares for a property, kNone for none.
  BlockValueKind askPropertyKind(const std::string& name) const;
  // The feature the builder edits, 0 before its first commit in a create.
  tag_t askFeature() const { return feature_; }

 private:
  friend struct BuilderAccess;
  std::string className_;
  tag_t part_ = NULL_TAG;
  tag_t feature_ = NULL_TAG;
  std::map<std::string, BlockValue> values_;
};
extern int JA_FEATURE_BUILDERClassId;

class UICOMP_feature;

// A block of a feature dialog. Properties are set by name ("Title",
// "Label", "SnapMask", "Visibility", ...); the framework reads the ones it
// shows. The value lives in the builder's property of the block's name
// when the builder has one, else in the block.
class UICOMP_block : public OM::TaggedObject {
 public:
  UICOMP_block(int memoryType, void* data, BlockValueKind kind, const char* kindName)
      : OM::TaggedObject(memoryType, data), kind_(kind), kindName_(kindName) {}
  const std::string& askName() const { return name_; }
  const char* askKindName() const { return kindName_; }
  BlockValueKind askKind() const { return kind_; }

  // Properties by name: string, strings, bits, enumeration, logical,
  // integer and real setters, as the block framework offers them.
  void setString(const char* property, const char* text);
  void setStrings(const char* property, int count, const char* const* texts);
  void setBits(const char* property, unsigned int bits);
  void setEnumeration(const char* property, int value);
  void setLogical(const char* property, bool value);
  void setInteger(const char* property, int value);
  void setReal(const char* property, double value);
  // A property's text ("" when unset) and the strings of a strings property.
  std::string askString(const char* property) const;
  std::vector<std::string> askStrings(const char* property) const;
  // A numeric property (bits, enumeration, logical, integer, real); `fallback`
  // when unset.
  double askNumber(const char* property, double fallback) const;

  // Settings of the host's block classes that have no name of their own:
  // kept as "setting:<which>".
  void setSetting(const char* which, int value);

  // The block's value.
  double askDouble() const;
  void setDouble(double value);
  int askInteger() const;
  void setIntegerValue(int value);
  bool askLogical() const;
  void setLogicalValue(bool value);
  // point or direction
  void askPoint(double point[3]) const;
  void setPoint(const double point[3]);
  // A point picked as a point object keeps that object beside its
  // coordinates; one given by coordinates has none. A point block nobody
  // gave a point holds none (askPoint answers the origin).
  void setPickedPoint(const double point[3], tag_t object);
  tag_t askPickedPoint() const;
  // The point object the edited feature had picked this point as, when that
  // object is gone (deleted, or no longer a point): its name as the feature
  // named it; "" when the point lost nothing. The block then holds the
  // coordinates the feature was committed with and no object; setting a
  // point (or picking one) clears it.
  std::string askLostPointObject() const { return value().lostObject; }
  void askDirection(double direction[3]) const { askPoint(direction); }
  void setDirection(const double direction[3]) { setPoint(direction); }
  // selection blocks: the selected objects in a new host array (SM_free),
  // null when there are none.
  void askSelectedObjects(int* count, tag_t** objects) const;
  void setSelectedObjects(int count, const tag_t* objects);
  // The selection block's own refresh: objects no longer alive leave the
  // selection. Recorded in the transcript.
  void refreshSelection();
  // A button block's action: the host function the framework calls with
  // the handle each time the button is pressed, before the dialog's update.
  void bindAction(int (*action)(void* handle), void* handle) {
    action_ = action;
    actionHandle_ = handle;
  }
  // Presses a button: runs its bound action, if any.
  void runAction() const {
    if (action_) (void)action_(actionHandle_);
  }
  // The curve selection block's own update and its sorting switch.
  void updateSection();
  void setSkipSorting(bool skip) { setLogical("SkipSorting", skip); }

  // An option list's per-item switch: an item switched off is shown but
  // cannot be chosen.
  void setItemSensitivity(int item, bool sensitive);
  bool isItemSensitive(int item) const;
  // An option list whose property "FirstValue" is set stores item i as the
  // value i + FirstValue (askInteger and setIntegerValue speak in items):
  // two lists over one builder property can then agree on its meaning.

  bool isSensitive() const { return askNumber("Sensitivity", 1) != 0; }
  void setSensitivity(bool sensitive) { setLogical("Sensitivity", sensitive); }
  bool isVisible() const { return askNumber("Visibility", 1) != 0; }
  void setVisibility(bool visible) { setLogical("Visibility", visible); }

  // A group block: its members, in order.
  void setMembers(int count, UICOMP_block* const* members);
  const std::vector<UICOMP_block*>& askMembers() const { return members_; }

  // The dialog that owns the block.
  UICOMP_feature* askDialog() const { return dialog_; }

 private:
  friend struct BlockAccess;
  const BlockValue& value() const;
  BlockValue& value();
  int (*action_)(void*) = nullptr;
  void* actionHandle_ = nullptr;
  BlockValueKind kind_;
  const char* kindName_;
  std::string name_;
  UICOMP_feature* dialog_ = nullptr;
  UICOMP_block* group_ = nullptr;
  std::vector<UICOMP_block*> members_;
  BlockValue own_;
  std::map<std::string, std::string> texts_;
  std::map<std::string, std::vector<std::string>> lists_;
  std::map<std::string, double> numbers_;
};

// The host's block classes, by the names dialog classes reference.
#define CORVANE_BLOCK_CLASSES(X)                    \
  X(UICOMP_group, kNone, "group")                   \
  X(UICOMP_point, kPoint, "point")                  \
  X(UICOMP_face_select, kObjects, "face_select")    \
  X(UICOMP_section, kObjects, "section")            \
  X(UICOMP_select_feature, kObjects, "select")      \
  X(UICOMP_select_object, kObjects, "select")       \
  X(UICOMP_double, kReal, "double")                 \
  X(UICOMP_integer, kInteger, "integer")            \
  X(UICOMP_enum, kInteger, "enum")                  \
  X(UICOMP_toggle, kLogical, "toggle")              \
  X(UICOMP_button, kNone, "button")                 \
  X(UICOMP_direction, kVector, "direction")         \
  X(UICOMP_linear_dim, kReal, "linear_dim")         \
  X(UICOMP_angular_dim, kReal, "angular_dim")       \
  X(UICOMP_plane, kObjects, "plane")

#define CORVANE_DECLARE_BLOCK(Name, Kind, KindName)                                      \
  class Name : public UICOMP_block {                                                     \
   public:                                                                               \
    Name(int memoryType, void* data) : UICOMP_block(memoryType, data, BlockValueKind::Kind, KindName) {} \
  };                                                                                     \
  extern int Name##ClassId;
CORVANE_BLOCK_CLASSES(CORVANE_DECLARE_BLOCK)

namespace UI {
namespace Comp {
class ColorPicker : public UICOMP_block {
 public:
  ColorPicker(int memoryType, void* data) : UICOMP_block(memoryType, data, BlockValueKind::kInteger, "color") {}
};
extern int ColorPickerClassId;
class Associative : public UICOMP_block {
 public:
  Associative(int memoryType, void* data) : UICOMP_block(memoryType, data, BlockValueKind::kLogical, "toggle") {}
};
extern int AssociativeClassId;
}  // namespace Comp
}  // namespace UI

namespace OM {
// What an update answers the framework.
struct UpdateResult {
  int first;
  int second;
};
// Whether class `classId` is `parentClassId` or derives from it.
bool IsSubClass(int classId, int parentClassId);
}  // namespace OM

// The block framework of the running dialog (UIFW_ask_uifw).
class UIFW {
 public:
  // user: shows a message of the running dialog: a message dialog titled
  // with the dialog's title, its one line the text, answered with "OK".
  // The second argument is the message kind; 0 an error.
  void display_message(const char* text, int kind);
};

// The base of block dialogs over host feature builders.
class UICOMP_feature : public OM::TaggedObject {
 public:
  UICOMP_feature(int memoryType, void* data) : OM::TaggedObject(memoryType, data) {}
  ~UICOMP_feature() override;
  JA_BUILDER* askBuilder() const { return builder_; }
  void setBuilder(JA_BUILDER* builder) { builder_ = builder; }

  // What a dialog overrides. The base: init remembers the object edited;
  // update returns {1, -1}; okay is true; on_okay commits as on_apply does;
  // on_apply commits the builder into its feature inside an undo mark
  // named with the builder's feature title and answers 0, or shows the
  // failure and answers its code (the dialog stays open); the icon and help
  // context are the framework's; the configuration steps do nothing.
  virtual void init(tag_t object);
  virtual OM::UpdateResult update(UICOMP_block* fired);
  // Whether a selection or point block may take an object the user picks:
  // `accept` holds 1 on entry; left at 1 it takes it, 0 refuses it. The base
  // leaves it as it is, so that a dialog's own filter run before it keeps
  // its answer. Returns 0.
  virtual int filter(UICOMP_block* client, tag_t object, int* accept);
  // A block's value changed, before its update: `value` is the new number
  // (null for a block without one). False refuses the value: the block
  // takes its previous value back and no update fires (base: true).
  virtual bool value_changed(UICOMP_block* changed, const double* value);
  // The dialog's types, shown in the framework's type selector block, which
  // binds to the builder's property "type" (base: none). ask_types fills at
  // most `max` names and second entries and returns the count; type_changed
  // follows the user's choice of another type, instead of update.
  virtual int ask_num_types();
  virtual int ask_types(int max, const char** names, const char** seconds);
  virtual void type_changed(int type);
  virtual bool okay();
  virtual int on_okay();
  virtual int on_apply();
  virtual void dialog_post_constructor(void* data);
  virtual const char* ask_icon();
  virtual const char* ask_help_context();
  virtual void set_default_configuration();
  virtual void set_data_from_customer_default(int partUnits);

  // The framework's operations a dialog calls.
  // model: makes one block per block attribute of the dialog's class, in
  // attribute order, and the standard block; binds each to the builder's
  // property of its name; then calls set_default_configuration and, when
  // not editing, set_data_from_customer_default with the work part's units.
  void create_tree(bool editing);
  void set_title(const char* title);
  const std::string& ask_title() const { return title_; }
  // The block the base component adds to every feature dialog.
  UICOMP_block* askStandardBlock() const { return standard_; }
  // Every block of the tree, in attribute order (the standard block last).
  const std::vector<UICOMP_block*>& askBlocks() const { return blocks_; }
  bool isEditing() const { return editing_; }
  // The dialog's step status: 0 while input is still required, 1 (from the
  // start) otherwise. The framework sets it back to 1 before each update
  // (and type change), so that a dialog says at each update whether it
  // still asks for input. A dialog event of the transcript carries
  // "step_status": 0 while it is 0.
  void set_step_status(int status) { stepStatus_ = status; }
  int ask_step_status() const { return stepStatus_; }
  // The type selector block; null for a dialog without types.
  UICOMP_block* ask_types_block() const { return types_; }
  // Whether the builder goes with the dialog when it closes (default true);
  // a sub-dialog on another dialog's builder leaves it.
  void set_delete_builder_on_destroy(bool remove) { deleteBuilder_ = remove; }
  bool ask_delete_builder_on_destroy() const { return deleteBuilder_; }
  // The dialog's UI options record: logged for undo once, and its one-byte
  // option that marks a dialog run inside another on the same builder.
  struct UiOptions {
    bool logged = false;
    unsigned char nested = 0;
  };
  UiOptions* ask_ui_options() { return &options_; }

 private:
  int stepStatus_ = 1;
  UICOMP_block* types_ = nullptr;
  bool deleteBuilder_ = true;
  UiOptions options_;
  JA_BUILDER* builder_ = nullptr;
  std::string title_;
  std::vector<UICOMP_block*> blocks_;
  UICOMP_block* standard_ = nullptr;
  bool editing_ = false;
};
extern int UICOMP_featureClassId;

}  // namespace Corvane

// user: opens and closes the bracket around a block dialog's create or
// edit command; each is one transcript entry ("ui_special": "begin" or
// "end").
void kzUIbeginSpecial();
void kzUIendSpecial();

// model: destroys a builder object.
void JA_BUILDER_destroy(Corvane::JA_BUILDER* builder);

// user: run the registered dialog class of that name in create mode (no
// object) or in edit mode on a feature, and return when the dialog has
// closed: 1 when it closed with OK, 2 when it was cancelled. (The create
// command also runs the File New command, host/filenew.h, which answers
// with a code.) A block dialog's command raises an armed fault's code
// (fault names "UIFW_create_command", "UIFW_edit_command"). The dialog is
// made through its class factory, initialised with the object (init),
// completed (dialog_post_constructor) and shown to the user: a dialog
// answer names it by its title, "set" gives blocks by their label (or
// their group's title, or their name), "do" is "ok", "apply" or "cancel".
// A selection takes the objects the dialog's filter accepts (one it
// refuses stops a script, and the sweep's user leaves it out). Each block
// set calls the dialog's value_changed, then fires its update with it. A
// number outside a block's "MinimumValue" and "MaximumValue" is refused
// with a message of the dialog and fires nothing. OK and Apply are
// available only while the dialog's step status is not 0 and every shown
// block marked required ("StepStatus" 0) holds its input (a selection an
// object, a point a position); a script that presses them otherwise fails
// (the sweep's user cancels instead), and the dialog event carries
// "ok_available": false with the "required" blocks still empty. The dialog,
// its blocks and its builder are deleted when it closes. A failure of
// init passes to the caller; one of update is shown as a message of the
// dialog, which stays open. Raises 580002 for a name no dialog class has.
// Transcript: {"block_dialog": class, "mode": "create" or "edit"}, then a
// dialog event per answer with its blocks.
int UIFW_create_command(const char* className, Corvane::OM::Object* object, void* data = nullptr);
int UIFW_edit_command(const char* className, tag_t feature, void* data);
// compute: the framework of the running dialog; null when none runs.
Corvane::UIFW* UIFW_ask_uifw();

// compute: the object a tag stands for, null for none.
Corvane::OM::Object* TAG_ask_pointer_of_tag(tag_t tag);
// stand-in: the host's checking level ("checking_level", default 0): above
// 0 the host checks what the programming interface is handed.
int ERROR_ask_checking_level();
// model: at a checking level: raises 580014 when the tag's object is not of
// the class or one derived from it.
void OM_check_tag_class(tag_t tag, int classId);
// model: at a checking level: raises 630001 when the tag is no feature.
void FEATURE_RECORD_check_tag(tag_t tag);
// model: raises a host exception with the code and the formatted message,
// recording the source given ({"raise": code, "text": .., "file": f,
// "line": n}).
[[noreturn]] void ERROR_raise_with_text(int code, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// model: logs the dialog's UI options record for undo.
void OM__log(Corvane::UICOMP_feature::UiOptions* options);

// user: temporary display of a cone head at a point along a direction
// (transcript {"conehead": point, "direction": d}), and the display's
// refresh ({"display_refresh": true}).
void SMDF_display_labeled_conehead(int kind, const double point[3], const double direction[3], int flag,
                                   const char* label);
void base_Display_Refresh();
// model: enables (or disables) object-type triples (type, subtype, detail)
// in a selection block's filter; kept as the block's "FilterTriples".
void SEL_enable_filter_triples(Corvane::UICOMP_block* block, int count, const int (*triples)[3], bool enable);
// model: enables (or disables) every face type in a selection block's
// filter; kept as the block's "AllFaces".
void SEL_enable_all_faces(Corvane::UICOMP_block* block, bool enable);
