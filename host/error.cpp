// Host error service: messages by code, raising, reporting, and faults.
#include "host/internal/error.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

#include "host/internal/session.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"

namespace {

// Builds the code-to-message table once, on the first call, and hands out the same instance
// afterwards. ERROR_decode and, through it, the Exception constructor use it to turn an error code
// into text.
const std::map<int, const char*>& messages() {
  static const std::map<int, const char*> m = {
      {ERROR_INTERNAL_CODE, "Internal error"},
      {600001, "Attribute id is not set"},
      {600002, "The object is not of the attribute's class"},
      {600003, "The attribute is of another type"},
      {600004, "Attribute element index out of range"},
      {600005, "Unknown object class"},
      {600006, "Objects of this class cannot be created"},
      {600007, "Not an object of the object manager"},
      {610001, "Undo mark not found"},
      {610002, "No object to log for undo"},
      {620001, "The rule engine is not initialised on the part"},
      {620002, "Rule instance not found"},
      {620003, "Rule parameter not found"},
      {620004, "The rule value is of another type"},
      {620005, "Invalid rule literal"},
      {620006, "Unknown rule class"},
      {620007, "Unknown rule function"},
      {620010, "No body of the geometry kernel has that tag"},
      {620011, "The data file cannot be read"},
      {620012, "No rule object number is left in the part: the last one given is 2147483647"},
      {630001, "Invalid object tag"},
      {630002, "No work part"},
      {630003, "The object does not exist or is not of the kind the call takes"},
      {630004, "A part of that name is loaded"},
      {630006, "The text is not a persistent handle"},
      {630007, "A coordinate is not finite"},
      {640001, "No validation object"},
      {640002, "A validation object needs a name, a rule class and an instance"},
      {640003, "Unknown requirement source"},
      {640004, "No requirement of the validation object"},
      {640005, "No check result"},
      {640010, "The product-data-management integration is not active"},
      {650001, "The file cannot be written"},
      {650002, "The file is not a saved part"},
      {650003, "The saved part's tags are already in use"},
      {650004, "The file cannot be read"},
      {650005, "The file type has no extension"},
      {650007, "The part holds a number that is not finite"},
      {650006, "The file is not a spindle file"},
      {660001, "The part has no vehicle coordinate system"},
      {670001, "The workbook cannot be read"},
      {670002, "The workbook exceeds the spreadsheet service's limits"},
      {670003, "No open workbook"},
      {670004, "No worksheet of that name"},
      {670005, "Worksheet index out of range"},
      {670006, "The text is not in the column"},
      {670007, "Cell row or column out of range"},
      {670008, "The workbook format is not supported"},
      {690001, "The object is not a plane"},
      {690002, "The object is not a planar face"},
      {3770202, "Invalid number of seat rows or positions in the workbook"},
      {580002, "No block dialog class of that name"},
      {580014, "The object is not of the expected type"},
      {580015, "List position out of range"},
      {3772501, "The pop-up distance must be greater than 0"},
      {3772502, "The pop-up point lies behind the hinge point"},
      {3772503, "The step distance must be greater than 0"},
      {3772504, "The headform diameter must be greater than 0"},
      {3772505, "The wrap around distance lines must be in the order start, boundary, end"},
      {3772506, "The front reference angle must be greater than 0 and at most 90 degrees"},
      {3772507, "The side reference angle must be greater than 0 and at most 90 degrees"},
      {3772508, "The adult HIC1000 angle must be greater than 0 and at most 90 degrees"},
      {3772509, "The adult HIC1000 offset must be greater than 0"},
      {3772510, "The adult HIC1700 angle must be greater than 0 and at most 90 degrees"},
      {3772511, "The adult HIC1700 offset must be greater than 0"},
      {3772512, "The child HIC1000 angle must be greater than 0 and at most 90 degrees"},
      {3772513, "The child HIC1000 offset must be greater than 0"},
      {3772514, "The child HIC1700 angle must be greater than 0 and at most 90 degrees"},
      {3772515, "The child HIC1700 offset must be greater than 0"},
      {3772516, "The upper bumper angle must be greater than 0 and at most 90 degrees"},
      {3772517, "The lower bumper angle must be greater than 0 and at most 90 degrees"},
      {3772518, "The corner bumper angle must be greater than 0 and at most 90 degrees"},
      {3772532, "The layer must be from 1 to 256"},
      {3771501, "The index of refraction must be greater than 1"},
      {3771502, "The reflect accuracy must be at least 1"},
      {3771801, "The base size must be greater than 0"},
      {3771802, "The front size must be greater than 0"},
      {3771803, "The front plane angle must be greater than 0 and less than 90 degrees"},
      {3771804, "The driver side plane angle must be greater than 0 and less than 90 degrees"},
      {3771805, "The passenger side plane angle must be greater than 0 and less than 90 degrees"},
      {3771806, "The middle plane angle must be greater than 0 and less than 90 degrees"},
      {3771901, "The ray length must be greater than 0"},
      {3771902, "The top angle must be greater than 0 and less than 90 degrees"},
      {3771903, "The bottom angle must be greater than 0 and less than 90 degrees"},
      {3771904, "The horizontal angle must be greater than 0 and less than 90 degrees"},
      {3772001, "The pitch angle must be greater than 0 and less than 90 degrees"},
      {3772101, "Invalid PRP X coordinate (L1)"},
      {3772103, "Invalid heel point X coordinate (L8)"},
      {3772105, "Invalid heel point Z coordinate (H8)"},
      {3772106, "Invalid SgRP X coordinate (L31)"},
      {3772107, "Invalid SgRP Y coordinate (W20)"},
      {3772108, "Invalid SgRP Z coordinate (H70)"},
      {3772109, "Invalid seat height (H30)"},
      {3772115, "Invalid PRP to steering wheel center length (L6)"},
      {3772123, "Invalid back angle (A40)"},
      {3772132, "Invalid floor height"},
      {3770301, "The occupant has no eyellipse or EEC vision points feature to refer to"},
      // H-point design inputs that could not be made expressions.
      {3772104, "Invalid heel point Y coordinate (W8)"},
      {3772112, "Invalid right shoe heel point X coordinate"},
      {3772113, "Invalid right shoe heel point Y coordinate"},
      {3772114, "Invalid right shoe heel point Z coordinate"},
      {3772126, "Invalid ankle angle (A46)"},
      {3772127, "Invalid pedal plane angle (A47)"},
      {3772128, "Invalid floor plane angle (A48)"},
      {3772133, "Invalid upper leg length"},
      {3772134, "Invalid lower leg length"},
      {3772135, "Invalid lumbar support (L81)"},
      {3772136, "Invalid cushion angle (A27)"},
      {3772137, "Invalid plan view angle"},
      {3772138, "Invalid AHP to PRP lateral offset (PW14)"},
      {3772139, "Invalid adjustable variable"},
      {3772140, "Invalid second right shoe heel point X coordinate"},
      {3772141, "Invalid second right shoe heel point Y coordinate"},
      {3772142, "Invalid second right shoe heel point Z coordinate"},
      {3772143, "Invalid second right shoe floor plane angle"},
      {3772144, "Invalid left shoe heel point X coordinate"},
      {3772145, "Invalid left shoe heel point Y coordinate"},
      {3772146, "Invalid left shoe heel point Z coordinate"},
      {3772147, "Invalid left shoe floor plane angle"},
      {1050000, "Expression syntax error"},
      {1050001, "Unknown expression name"},
      {1050002, "Division by zero in expression"},
      {1050003, "Expression name already exists"},
      {1050004, "Invalid expression name"},
      {1050005, "Unknown unit in expression"},
      {1050006, "Circular expression reference"},
      {1050007, "Empty expression"},
      {1050008, "Unknown expression unit type"},
      {1050009, "The expression's value is not a finite number"},
  };
  // The returned reference stays valid for the rest of the program, because the map is a
  // function-local static.
  return m;
}

}  // namespace

namespace Corvane {
namespace Error {

// An empty message is replaced by the table's text for the code. For example, 630002 becomes "No
// work part". A code that has no entry, such as 12345, becomes "Error code 12345". A message that
// is given is kept unchanged.
Exception::Exception(int code, std::string message) : code_(code), message_(std::move(message)) {
  if (message_.empty()) {
    // This size matches the 133-character buffer that ERROR_decode writes into: 132 characters
    // plus the terminator.
    char text[133];
    // ERROR_decode returns 0 only when the code has an entry, and 1 with an empty text otherwise.
    if (ERROR_decode(code, text) == 0) message_ = text;
    else message_ = "Error code " + std::to_string(code);
  }
}

// Records the code, the text and where the exception was reported as one structured entry. A null
// file is recorded as an empty string, so the record never holds a null.
void Exception::report(const char* file, int line) const {
  host::record({{"exception", code_}, {"text", message_}, {"file", file ? file : ""}, {"line", line}});
}

}  // namespace Error
}  // namespace Corvane

// Never returns. The code travels to the catch site inside the thrown Exception.
void ERROR_raise(int code) { throw Corvane::Error::Exception(code); }

// Writes the code's message into the caller's 133-character buffer and returns 0. An unknown code
// leaves an empty string and returns 1, so callers can tell the two cases apart without reading
// the text.
int ERROR_decode(int code, char message[133]) {
  auto it = messages().find(code);
  if (it == messages().end()) {
    message[0] = '\0';
    return 1;
  }
  // snprintf with "%s" copies at most 132 characters and always terminates the buffer, so a longer
  // message is cut rather than overrun.
  std::snprintf(message, 133, "%s", it->second);
  return 0;
}

// Formats the printf-style arguments into the text, records it with the file and line, then
// throws. The function never returns to its caller.
void ERROR_internal(const char* file, int line, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Text longer than 511 characters is truncated. vsnprintf still terminates the buffer.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  host::record({{"internal_error", text}, {"file", file ? file : ""}, {"line", line}});
  // The thrown exception carries the formatted text and ERROR_INTERNAL_CODE. Because the message
  // is not empty, the constructor does not replace it with the table's text.
  throw Corvane::Error::Exception(ERROR_INTERNAL_CODE, text);
}

namespace host {

namespace {

// Every host call that asks fault() first, by the name it asks with. A call
// that can fail is added here with its fault() call; the host tests compare
// this table with the names the host's sources pass to fault().
const std::vector<std::string>& declaredFaultPoints() {
  // An immediately invoked lambda builds the list exactly once, on first use, and keeps it for the
  // whole process.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v = {
      "ASSY_remove_component",
      "ASSY_set_work_part",
      "AskAssociatedSheetName",
      "BASE_open_part_quietly",
      "CFI_append_delimiter",
      "CFI_ask_file_exist",
      "CFI_ask_file_write_permission",
      "CFI_close_file",
      "CFI_create_unique_filename",
      "CFI_delete_file",
      "CFI_modify_file_protection",
      "CFI_open_file",
      "CFI_read_chars",
      "CFI_read_line",
      "CHULL_convex_hull",
      "CK_RL_auto_get_next_rule_name",
      "CLEAR_ask_configuration_names",
      "CLEAR_ask_configuration_position_data",
      "CLEAR_ask_dataset_array",
      "CLEAR_ask_dataset_name",
      "CLEAR_ask_interf_data",
      "CLEAR_ask_next_interf",
      "CLEAR_ask_num_configuration_positions",
      "CLEAR_build_name_string",
      "CLEAR_count_datasets",
      "CLEAR_count_interferences",
      "CLEAR_create_dataset",
      "CLEAR_create_displaced_dataset",
      "CLEAR_delete_dataset",
      "CLEAR_find_clear_object",
      "CLEAR_print_all_interferences",
      "CLEAR_print_summary",
      "CLEAR_set_default_clear_zone",
      "CLEAR_set_object_clearance_zone",
      "CLNAV_analyze_dataset",
      "CLNAV_close",
      "CLNAV_open",
      "CONTEXT_adjust_point",
      "CONTEXT_set_root_part",
      "CONTEXT_set_work_part_quiet",
      "DEBUG_register_token",
      "DFK_ask_token",
      "DIEDES_UTILS_create_extraction_table",
      "DSS_TEMP_display_curves",
      "DSS_TEMP_display_marker",
      "DSS_TEMP_display_text",
      "DSS_TEMP_open_label",
      "ENGINE_ROLL_add_objects_to_list",
      "ENGINE_ROLL_copy_moving_comp",
      "ENGINE_ROLL_extract_displace_data",
      "ENGINE_ROLL_process_displace_file",
      "ES_add_entity_name",
      "ES_ask_creation_display_data",
      "ES_ask_plane_data",
      "EXP_ask_exp_tag_of_var",
      "EXP_ask_formula",
      "EXP_ask_value",
      "EXP_create_exp_tag",
      "EXP_create_system_exp_tag",
      "EXP_delete_exp_tag",
      "FREC_insert_feature_no_checking",
      "FileNewUiTypeFactory::Create",
      "GROUP_create",
      "HK_ASSEM_add_part_to_assembly",
      "HK_ASSEM_ask_component_data",
      "HK_ASSEM_ask_instance_of_name",
      "HK_ASSEM_ask_prototype_of_occ",
      "HK_ASSEM_cycle_inst_of_part",
      "HK_ASSEM_remove_instance",
      "HK_ASSEM_reposition_instance",
      "HK_CLEAR_do_clearance_analysis",
      "HK_CLEAR_set_analysis_mode",
      "HK_CLEAR_set_obj_list",
      "HK_CLEAR_set_object_clear_zone",
      "HK_CSYS_ask_csys_info",
      "HK_CSYS_ask_matrix_values",
      "HK_CSYS_ask_wcs",
      "HK_CSYS_create_csys",
      "HK_CSYS_create_matrix",
      "HK_CSYS_create_temp_csys",
      "HK_CURVE_ask_line_ends",
      "HK_CURVE_ask_parameterization",
      "HK_CURVE_ask_spline_thru_pts",
      "HK_CURVE_create_line",
      "HK_CURVE_create_point",
      "HK_CURVE_create_spline_thru_pts",
      "HK_CURVE_evaluate_curve",
      "HK_DISP_set_highlight",
      "HK_HPD_parse_reverse_option",
      "HK_LAYER_ask_work_layer",
      "HK_LAYER_set_status",
      "HK_MODL_ask_body_type",
      "HK_MODL_ask_bounding_box",
      "HK_MODL_ask_curve_parm",
      "HK_MODL_ask_curve_props",
      "HK_MODL_ask_distance_tolerance",
      "HK_MODL_ask_face_body",
      "HK_MODL_ask_face_feats",
      "HK_MODL_ask_feat_body",
      "HK_MODL_ask_list_count",
      "HK_MODL_ask_list_item",
      "HK_MODL_ask_minimum_dist",
      "HK_MODL_ask_vector_angle",
      "HK_MODL_create_exp_tag",
      "HK_MODL_create_list",
      "HK_MODL_create_plane",
      "HK_MODL_delete_list",
      "HK_MODL_intersect_curve_plane",
      "HK_MODL_intersect_objects",
      "HK_MODL_put_list_item",
      "HK_MOTION_ask_solver_parameters",
      "HK_MOTION_ask_trans_displacement_results",
      "HK_MOTION_create_trace",
      "HK_MOTION_delete_trace",
      "HK_MOTION_edit_artic_step_size",
      "HK_MOTION_edit_solver_parameters",
      "HK_MOTION_init_articulation",
      "HK_MOTION_initialize",
      "HK_MOTION_terminate",
      "HK_MOTION_terminate_articulation",
      "HK_OBJ_ask_display_properties",
      "HK_OBJ_ask_name",
      "HK_OBJ_ask_object_of_name",
      "HK_OBJ_ask_owning_part",
      "HK_OBJ_ask_type_and_subtype",
      "HK_OBJ_cycle_by_name",
      "HK_OBJ_cycle_by_name_and_type",
      "HK_OBJ_delete_array_of_objects",
      "HK_OBJ_delete_object",
      "HK_OBJ_set_blank_status",
      "HK_OBJ_set_color",
      "HK_OBJ_set_name",
      "HK_PART_ask_units",
      "HK_PART_new",
      "HK_PART_save",
      "HK_PART_set_display_part",
      "HK_POINT_ask_coordinates",
      "HK_PS_ask_object_of_ps_tag",
      "HK_QUILLO_create_linked_curve",
      "HK_RL_ask_instance_class",
      "HK_RL_ask_integer",
      "HK_RL_delete_instance_rule",
      "HK_RL_evaluate_rule",
      "HK_SKET_ask_geoms_of_sketch",
      "HK_SKET_ask_sketch_info",
      "HK_UI_create_part_dialog",
      "HK_UI_specify_plane",
      "HK_VEC3_sub",
      "HK_VIEW_fit_view",
      "HK_ZR_APO_display_failmessage",
      "HK_ZR_APO_is_valid_limit_point",
      "HK_ZR_CURVE_ask_curve_chain_status",
      "HK_ZR_CURVE_make_loop_curve_from_array",
      "HK_ZR_FLA_SUSP_ask_nth_name",
      "HK_ZR_FLA_SUSP_build_motion",
      "HK_ZR_FLA_SUSP_build_structure",
      "HK_ZR_FLA_SUSP_initial",
      "HK_ZR_GLAZE_check_glazing_face",
      "HK_ZR_HPD_AskAnglesRoom",
      "HK_ZR_HPD_DisplayResultInWindow",
      "HK_ZR_HPD_OutputReport",
      "HK_ZR_HPD_ask_ahp_by_prp_no_offset",
      "HK_ZR_HPD_ask_ahp_y_no_offset",
      "HK_ZR_HPD_ask_init_prp",
      "HK_ZR_HPD_ask_occ_target",
      "HK_ZR_HPD_ask_prp_by_ahp_no_offset",
      "HK_ZR_HPD_ask_pv_angle",
      "HK_ZR_HPD_ask_result",
      "HK_ZR_HPD_ask_right_shoe_target",
      "HK_ZR_HPD_ask_sgrp_curve",
      "HK_ZR_HPD_ask_sgrp_on_curve",
      "HK_ZR_HPD_ask_shoe_target",
      "HK_ZR_HPD_ask_valid_h30_for_target_posture",
      "HK_ZR_HPD_check_hpd_length",
      "HK_ZR_HPD_check_hpd_width",
      "HK_ZR_HPD_combine_curves",
      "HK_ZR_HPD_display_failmessage",
      "HK_ZR_HPD_lock_pass_ankle_angle_by_coordinate_adjustment",
      "HK_ZR_HPD_lock_pass_ankle_angle_by_keep_bof_location",
      "HK_ZR_HPD_lock_pass_ankle_angle_by_shoe_angle_adjustment",
      "HK_ZR_HPD_reverse_engineering",
      "HK_ZR_HPD_validate_file_name",
      "HK_ZR_HPD_write_spreadsheet_value",
      "HK_ZR_MAC_SUSP_ask_nth_name",
      "HK_ZR_MAC_SUSP_build_motion",
      "HK_ZR_MAC_SUSP_build_structure",
      "HK_ZR_MAC_SUSP_initial",
      "HK_ZR_MC_check_backlite",
      "HK_ZR_MC_check_convex_value",
      "HK_ZR_MC_check_curves_edges_loop",
      "HK_ZR_MC_check_prime_location",
      "HK_ZR_MOTION_ask_articulation_drive_joints",
      "HK_ZR_MOTION_ask_mechanisms",
      "HK_ZR_MOTION_ask_trace_sample",
      "HK_ZR_MOTION_create_scenario",
      "HK_ZR_MOTION_create_scenario_nosave",
      "HK_ZR_MOTION_is_link_object",
      "HK_ZR_MOTION_is_scenario_exist",
      "HK_ZR_MOTION_locate_scenarios",
      "HK_ZR_MOTION_remove_scenario_folder",
      "HK_ZR_SI_is_data_on_left",
      "HK_ZR_SLA_SUSP_ask_nth_name",
      "HK_ZR_SLA_SUSP_build_motion",
      "HK_ZR_SLA_SUSP_build_structure",
      "HK_ZR_SLA_SUSP_initial",
      "HK_ZR_WS_check_serigrafia_status",
      "HK_ZR_change_feat_to_obj",
      "HK_ZR_get_loop_edges",
      "HK_ZR_ipv_is_curve_on_face",
      "HK_ZR_is_fla_template",
      "HK_ZR_mirror_point_through_plane",
      "HK_ZR_vec3_rotate_point",
      "HPD_transform_point_to_pv",
      "IM_ask_instance_manager",
      "JAX_BUILDER_commit",
      "JAX_INFORMATION_display_feature_details",
      "JAX_VALIDATION_get_check_result",
      "JA_BUILDER_destroy",
      "JA_FEATURE_BUILDER_commit",
      "JA_FEATURE_create_hood_visibility_builder",
      "JA_FEATURE_create_pedestrian_protection_builder",
      "JA_FEATURE_create_reflection_data_builder",
      "JA_FEATURE_create_seat_belt_anchorage_builder",
      "JA_FEATURE_create_vision_plane_builder",
      "JA_FEATURE_create_windshield_datum_builder",
      "KBL_ask_instance_namechain",
      "KBL_ask_last_object_number",
      "KBL_ask_tag_from_name",
      "KBL_delete_instance_rule",
      "KBL_evaluate_rule_to_value",
      "KBL_increment_object_num",
      "KBL_init_part",
      "KBL_kz_delete_rule",
      "KB_BODY_ask_faces",
      "KLINK_ask_feature_of_klink",
      "KLINK_ask_klink_of_object",
      "KLINK_ask_value_of_rule",
      "KMC_UI_initialize_simulation",
      "KMC_get_joint",
      "KMC_get_joint_origin",
      "KMC_set_motion_driver",
      "KZMGR_check_file_existence",
      "KZMGR_decode_cli_part_file",
      "KZMGR_new_part_from_template",
      "MB_activate_button",
      "MODL_ask_face_parm",
      "MODL_ask_face_props",
      "MQC_log_xml_tavo_check_output",
      "OCC_ask_occs_of_entity_in_part",
      "OCC_ask_transform_of_part_occ",
      "OCC_set_part_occ_transform",
      "PACKAGING_create_linked_curve",
      "PART_is_part_loaded_tol",
      "PART_load_part_of_tag",
      "PART_process_save_failures",
      "PART_save_no_components",
      "PDM_open_item_browser",
      "PedestrianProtectionBuilder::GetStandardAngle",
      "PedestrianProtectionBuilder::GetStandardLength",
      "PedestrianProtectionBuilder::GetStandardWadIndex",
      "PedestrianProtectionBuilder::GetWadValue",
      "RM_ask_entity_type_and_subtype",
      "SC_CURVEFactory::sc_curve",
      "SC_collector::ask_rules",
      "SC_collectorFactory::from_rules",
      "SC_collectorFactory::object",
      "SFMOD__delete_scenario",
      "SFMOD_ask_scen_ui",
      "SFMOD_delete_scen_ui",
      "SFMOD_open_scenario_from_root",
      "SFMOD_pre_enter_scenario",
      "SFMOD_unload_part",
      "SMDF_display_labeled_conehead",
      "SS_ask_worksheet_count",
      "SS_ask_worksheet_index",
      "SS_ask_worksheet_name",
      "SS_close_workbook",
      "SS_find_in_column",
      "SS_open_workbook",
      "SS_read_cell",
      "TAG_ask_handle_of_tag",
      "TAG_compose_handle",
      "TAG_decompose_handle",
      "TEXT_close",
      "TEXT_open_for_write",
      "TEXT_write_line",
      "UDF_configure_load",
      "UIFW_create_command",
      "UIFW_edit_command",
      "UI_FEAT_check_exp_strings",
      "UI_PART_display_create_dialog",
      "UI_PART_display_open_dialog",
      "UI_POINT_activate_selection",
      "UI_POINT_construct",
      "UI_SC_ask_rules_from_selection_list_1",
      "UI_SC_ask_selection_list_from_rules",
      "UI_SC_ask_toolbar_method",
      "UI_SC_disable_collectors",
      "UI_SC_enable_collectors",
      "UI_create_filebox",
      "UNDO_KZ_ask_mark_name",
      "UNDO_KZ_ask_next_mark",
      "UNDO_KZ_delete_mark",
      "UNDO_KZ_delete_to_mark",
      "UNDO_KZ_log_object",
      "UNDO_KZ_set_mark",
      "UNDO_KZ_set_mark_importance",
      "UNDO_KZ_undo_to_mark",
      "UNDO_KZ_undo_to_mark_no_status",
      "UPDATE_do_delete_no_update",
      "UPDATE_do_update",
      "UPDATE_log_entity_to_delete",
      "VALIDATION_APPLICATION_add_checker_log",
      "VALIDATION_APPLICATION_ask_all_checker_objects",
      "VALIDATION_APPLICATION_ask_requirement_detail",
      "VALIDATION_APPLICATION_eval_results",
      "VALIDATION_APPLICATION_eval_results_by_tag",
      "VALIDATION_APPLICATION_set_requirements",
      "VALIDATION_set_partnav_vo_to_select",
      "WIZ_dialog",
      "XS_add_menu_button",
      "XS_ask_extent",
      "XS_ask_number",
      "XS_ask_value",
      "XS_create_menu",
      "XS_dispatcher",
      "XS_end_application",
      "XS_flush",
      "XS_init_module",
      "XS_set_number",
      "XS_set_sheet_name",
      "XS_set_sheet_number",
      "XS_set_title",
      "XS_set_value",
      "XS_start_application",
      "ZR_DEFFILE_read_value",
      "ZR_EVEWIZ_add_part_to_assy",
      "ZR_EVEWIZ_adjust_view",
      "ZR_EVEWIZ_ask_child_part_tags",
      "ZR_EVEWIZ_ask_obj_tag_of_component",
      "ZR_EVEWIZ_create_reference_csys",
      "ZR_EVEWIZ_generate_envelope_obj_chain",
      "ZR_EVEWIZ_get_eveobj_tags",
      "ZR_EVEWIZ_reposition_csys_to_csys",
      "ZR_EVEWIZ_save_points_list_file_from_rl",
      "ZR_EVE_ask_points_list_filename",
      "ZR_EVE_save_sampling_points",
      "ZR_EVE_store_points_list_into_rl",
      "ZR_EVTWIZ_ENGINE_ROLL_add_objects_to_list",
      "ZR_EVTWIZ_ENGINE_ROLL_copy_moving_comp",
      "ZR_EVTWIZ_add_objs_zone",
      "ZR_EVTWIZ_ask_child_part_tags",
      "ZR_EVTWIZ_build_clear_configurations",
      "ZR_EVTWIZ_read_spindle_file",
      "ZR_EVT_ask_clr_list_objs",
      "ZR_EVT_ask_curve_sketch",
      "ZR_EVT_ask_joint_limits_from_sketch",
      "ZR_EVT_ask_sketch_matrix_information",
      "ZR_EVT_check_curve_begin_Y_axis",
      "ZR_EVT_check_curve_in_XOY_plane",
      "ZR_EVT_check_curve_intersect_Y_axis",
      "ZR_EVT_check_geometry_used_by_rules",
      "ZR_EVT_convert_c_string_to_rl_string",
      "ZR_EVT_count_spindle_pts",
      "ZR_EVT_is_curve_in_sketch",
      "ZR_EVT_load_fixing_components_fully",
      "ZR_EVT_store_data_file_into_rl",
      "ZR_HPDWIZ_SGRPX_B",
      "ZR_HPD_update_sgrp_curve_A",
      "ZR_HPD_update_sgrp_curve_B",
      "ZR_RL_ask_boolean",
      "ZR_RL_ask_boolean_list",
      "ZR_RL_ask_frame",
      "ZR_RL_ask_instance_namechain",
      "ZR_RL_ask_integer",
      "ZR_RL_ask_integer_list",
      "ZR_RL_ask_number",
      "ZR_RL_ask_number_list",
      "ZR_RL_ask_object",
      "ZR_RL_ask_objs_list",
      "ZR_RL_ask_point",
      "ZR_RL_ask_point_list",
      "ZR_RL_ask_rules",
      "ZR_RL_ask_string",
      "ZR_RL_ask_string_list",
      "ZR_RL_ask_vector",
      "ZR_RL_create_child_rule",
      "ZR_RL_create_rule",
      "ZR_RL_create_rule_no_update",
      "ZR_RL_is_child_rule_expression",
      "ZR_RL_log_undo_point",
      "ZR_RL_undo_to_point",
      "ZR_ReflectionData_ask_face_normal",
      "ZR_SAEWIZ_ask_child_instance",
      "ZR_add_prefix_to_rl_expression_name",
      "ZR_ask_all_component_name",
      "ZR_ask_all_rules_satisfied",
      "ZR_ask_expressions_of_rl_feature",
      "ZR_ask_eyellipse_data",
      "ZR_ask_feature_tag_by_name",
      "ZR_ask_handle_tag",
      "ZR_ask_hpd_data",
      "ZR_ask_input_expression_str",
      "ZR_ask_minimum_distance",
      "ZR_ask_rl_expression_instance",
      "ZR_ask_rl_expression_name",
      "ZR_ask_rl_expression_str",
      "ZR_ask_step_exp_value",
      "ZR_ask_tag_handle",
      "ZR_create_csys_by_default",
      "ZR_create_expression_value_units",
      "ZR_create_expression_value_units2",
      "ZR_create_extractions",
      "ZR_create_step_exp",
      "ZR_create_validation_app_object",
      "ZR_delete_step_exp",
      "ZR_edit_step_exp",
      "ZR_find_validation_app_object",
      "ZR_find_validation_app_tag",
      "ZR_get_csys",
      "ZR_is_eyellipse_satisfied",
      "ZR_is_hpd_satisfied",
      "ZR_map_from_extraction_table",
      "ZR_map_geom_abs2csys",
      "ZR_phrase_string_to_string_list",
      "ZR_read_def_validation_req_source_type",
      "ZR_read_general_default_value",
      "ZR_remove_unused_rl_feature_expressions",
      "ZR_rename_rl_expression_name",
      "ZR_reset_general_default_value_by_vehicle_class",
      "ZR_set_rl_expression_units",
      "ZR_update_csys",
      "ask_assembly_facet_vertices",
      "ask_obj_facet_vertices",
      "base_Layer_AskWork",
      "base_Part_Close",
      "change_array_to_list",
      "compute_transform",
      "es7010_occ",
      "hk1630",
      "hk5947",
      "hk_zr_2dm_check_arm_positions",
      "hk_zr_2dm_check_leg_positions",
      "kmp_ipc_step",
      "loadPart",
      "readvalues",
      "savePart",
    };
    // The sort is required. isFaultPoint uses lower_bound and binary_search, and both give wrong
    // answers on an unsorted range. The order is plain byte order, so upper-case names come before
    // lower-case ones, for example "ZR_update_csys" before "ask_assembly_facet_vertices".
    std::sort(v.begin(), v.end());
    return v;
  }();
  // closestName receives this sorted list, so when two names are equally close to a misspelling it
  // suggests the one that sorts first.
  return names;
}

// Computes the edit distance between two names: the fewest single-character insertions, deletions
// and substitutions that turn one into the other. Letters are compared without regard to case, so
// "cfi_open_file" and "CFI_open_file" are at distance 0.
std::size_t editDistance(const std::string& a, const std::string& b) {
  // Only one row of the dynamic-programming table is kept. row[j] holds the distance between the
  // current prefix of a and the first j characters of b. The starting row means that turning an
  // empty prefix into j characters takes j insertions.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // diagonal carries the previous row's value at column j-1. It has to be saved before row[j] is
    // overwritten within the same pass.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                  std::tolower(static_cast<unsigned char>(b[j - 1]));
      // The three terms are, in order, deleting a[i-1], inserting b[j-1], and substituting (free
      // when the characters match). Worked example for "ab" against "AC": the first row is 0 1 2,
      // the second is 1 0 1, the third is 2 1 1, so the distance is 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

// Returns the candidate nearest to name, or an empty string when none is close enough. The loop
// uses a strict "<", so among candidates at equal distance the first one in the list wins.
std::string closestName(const std::string& name, const std::vector<std::string>& names) {
  std::string best;
  // The largest accepted distance is max(2, length/4). A 6-character name accepts up to 2 edits. A
  // 20-character name accepts up to 5. The +1 lets the strict comparison below accept exactly that
  // limit.
  std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 4) + 1;
  for (const std::string& candidate : names) {
    std::size_t d = editDistance(name, candidate);
    if (d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

// Returns a copy of names ordered from nearest to farthest. The stable sort keeps names at equal
// distance in their input order. Each comparison recomputes both distances, so a long list costs
// many edit-distance runs.
std::vector<std::string> namesByCloseness(const std::string& name, std::vector<std::string> names) {
  std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    return editDistance(name, a) < editDistance(name, b);
  });
  return names;
}

namespace {

// "no fault point "X"", with the closest declared name when one is close.
std::string noFaultPoint(const std::string& call) {
  // An empty result means no declared name is within closestName's limit, and then the text
  // carries no suggestion.
  const std::string best = closestName(call, declaredFaultPoints());
  std::string text = "no fault point \"" + call + "\"";
  if (!best.empty()) text += " (did you mean \"" + best + "\"?)";
  return text;
}

// The fault-point recorder: the session it records, the counts at its
// start, and what it has seen.
struct FaultRecorder {
  // When this is not null, it is the session whose fault() calls are being recorded. fault()
  // records only while this matches the current session.
  const Session* session = nullptr;
  // A snapshot of the session's per-call counts, taken when recording starts. Recorded counts are
  // relative to it, so a call made three times before recording started is recorded as 1 on its
  // next call.
  std::map<std::string, int, std::less<>> base;
  // A caller-chosen label, set by markFaultPoints, that is stored with each point reached after it
  // is set. It is reset to 0 when recording starts.
  int mark = 0;
  // The points reached since recording started, in the order they were reached.
  // stopRecordingFaultPoints hands them back.
  std::vector<ReachedFaultPoint> reached;
};

// There is a single recorder for the whole process, created on first use.
FaultRecorder& recorder() {
  static FaultRecorder r;
  return r;
}

}  // namespace

// Gives out the same sorted list that isFaultPoint searches.
const std::vector<std::string>& faultPoints() { return declaredFaultPoints(); }

// Without a copy of the name: every host call the plug-in makes asks.
bool isFaultPoint(const char* call) {
  const std::vector<std::string>& names = declaredFaultPoints();
  // The comparator compares a std::string with a const char* directly, so lower_bound needs no
  // temporary string. The search is correct only because the list was sorted when it was built.
  auto it = std::lower_bound(names.begin(), names.end(), call,
                             [](const std::string& name, const char* c) { return name.compare(c) < 0; });
  // lower_bound returns the first name that is not less than call, so an exact compare is still
  // needed to confirm a match.
  return it != names.end() && it->compare(call) == 0;
}

bool isFaultPoint(const std::string& call) {
  const std::vector<std::string>& names = declaredFaultPoints();
  // binary_search only reports whether the name is present. It relies on the same sorted order as
  // the overload above.
  return std::binary_search(names.begin(), names.end(), call);
}

// Returns true for exactly one fault point name. Every other name gives false.
bool faultIsAnswer(const std::string& call) { return call == "ZR_DEFFILE_read_value"; }

// Returns true when the name contains one of these pieces, compared case-sensitively, or when it
// is one of the four undo-mark calls. For example, "HK_OBJ_ask_name" and "CFI_read_line" match,
// but "readvalues" and "HK_OBJ_set_name" do not.
bool faultLeavesModel(const std::string& call) {
  for (const char* asks : {"_ask_", "Ask", "_get_", "_read_", "_find_", "_is_"})
    if (call.find(asks) != std::string::npos) return true;
  return call == "UNDO_KZ_set_mark" || call == "UNDO_KZ_set_mark_importance" || call == "UNDO_KZ_delete_mark" ||
         call == "UNDO_KZ_delete_to_mark";
}

// Unlike fault(), which throws logic_error, this throws invalid_argument, and its message suggests
// the closest declared name.
void requireFaultPoint(const std::string& call) {
  if (!isFaultPoint(call)) throw std::invalid_argument(noFaultPoint(call));
}

// Every declared host call asks this first. It counts the call, records it if a recorder is bound
// to this session, and then checks the armed faults. It returns 0 when no fault applies. Otherwise
// it either returns the armed code or throws an Exception carrying it.
int fault(const char* call, bool returnsCode) {
  // An undeclared name is treated as a coding error, not a fault. It throws, so a misspelt call
  // never silently escapes testing.
  if (!isFaultPoint(call))
    throw std::logic_error(std::string("host::fault: \"") + call + "\" is not a declared fault point");
  Session& s = session();
  // Counted without a copy of the name but for its first call.
  auto count = s.calls.find(call);
  if (count == s.calls.end()) count = s.calls.emplace(call, 0).first;
  // n is 1-based: the first call to a name in the session gives n = 1.
  int n = ++count->second;
  FaultRecorder& r = recorder();
  if (r.session == &s) {
    auto b = r.base.find(call);
    // Stores the call, its count relative to the recording's snapshot, whether the caller returns
    // codes, and the current mark.
    r.reached.push_back({call, n - (b == r.base.end() ? 0 : b->second), returnsCode, r.mark});
  }
  // Armed faults are checked in the order they were armed. The first one that fires ends the
  // search, so a later fault on the same call and count never acts.
  for (ArmedFault& armed : s.faults) {
    const Fault& f = armed.fault;
    if (f.call != call) continue;
    // A fault fires on counts first up to first+times-1. For example, with first = 5 and times = 2
    // it fires on the 5th and 6th calls. When times is 0 it never fires.
    if (n < armed.first || n >= armed.first + f.times) continue;
    ++armed.fired;
    // The session's state at a fault is captured only at the first firing. Later firings leave it
    // unchanged until clearFaults resets the flag.
    if (!s.faultFired) {
      s.faultFired = true;
      // These are the ids of the undo marks that are open at the moment the first fault fires.
      for (const UndoMark& m : s.marks) s.marksOpenAtFault.push_back(m.id);
      s.unchangedSinceMarkAtFault = unchangedSinceNewestMark();
    }
    // The code is returned only in "return" mode, or in "auto" mode when the caller returns codes.
    // Every other case throws, including "return" mode at a call that does not return codes.
    bool ret = f.mode == "return" || (f.mode == "auto" && returnsCode);
    if (!ret || !returnsCode) throw Corvane::Error::Exception(f.code);
    return f.code;
  }
  return 0;
}

// Adds a fault to the session. An undeclared name throws invalid_argument before anything is
// armed.
void armFault(const Fault& f) {
  requireFaultPoint(f.call);
  ArmedFault armed;
  armed.fault = f;
  // nth counts from the calls made after arming.
  armed.first = f.nth + session().calls[f.call];
  session().faults.push_back(armed);
}

// Binds the recorder to the current session, snapshots the call counts, and empties any earlier
// recording. Calling it again restarts the recording from the current counts.
void startRecordingFaultPoints() {
  FaultRecorder& r = recorder();
  r.session = &session();
  r.base = r.session->calls;
  r.mark = 0;
  r.reached.clear();
}

// Affects only the points reached after this call. Points that are already recorded keep the mark
// they had.
void markFaultPoints(int mark) { recorder().mark = mark; }

std::vector<ReachedFaultPoint> stopRecordingFaultPoints() {
  FaultRecorder& r = recorder();
  std::vector<ReachedFaultPoint> reached;
  // Swapping moves the recorded list out and leaves the recorder's list empty, ready for the next
  // start.
  reached.swap(r.reached);
  // Once the session pointer is null, fault() stops recording, even though calls go on being
  // counted.
  r.session = nullptr;
  r.base.clear();
  return reached;
}

// Removes all armed faults and the state captured at the first firing. The per-call counts are
// kept, so a fault armed later still counts from the calls made so far.
void clearFaults() {
  Session& s = session();
  s.faults.clear();
  s.faultFired = false;
  s.unchangedSinceMarkAtFault = false;
  s.marksOpenAtFault.clear();
  s.marksUndoneAfterFault.clear();
}

// Returns copies of the armed faults that have never fired. Clearing the faults empties this list.
std::vector<ArmedFault> faultsNeverFired() {
  std::vector<ArmedFault> unfired;
  for (const ArmedFault& armed : session().faults)
    if (armed.fired == 0) unfired.push_back(armed);
  return unfired;
}

// Undeclared names throw. A declared name that has never been called gives 0, and find does not
// add an entry for it the way operator[] would.
int callCount(const char* call) {
  requireFaultPoint(call);
  auto it = session().calls.find(call);
  return it == session().calls.end() ? 0 : it->second;
}

}  // namespace host

int DEBUG_register_token(const char* token) {
  // This call is itself a fault point that returns codes. An armed fault makes it return that code
  // before the token is registered.
  if (int rc = host::fault("DEBUG_register_token", true)) return rc;
  std::vector<std::string>& tokens = host::session().debugTokens;
  // A null token is registered as an empty string.
  const std::string name = token ? token : "";
  // A token that is already registered is not added again, so the list keeps each token once, in
  // the order it was first registered.
  if (std::find(tokens.begin(), tokens.end(), name) == tokens.end()) tokens.push_back(name);
  return 0;
}
