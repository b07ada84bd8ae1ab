// The routines the tire envelope and engine roll wizards share.
#include "tire_envelope/zr_evtwiz_shared.h"

#include <cctype>

#include "host/memory.h"

bool ZR_is_tag_in_list(const tag_t* tags, int count, tag_t tag) {
  for (int i = 0; tags && i < count; ++i)
    if (tags[i] == tag) return true;
  return false;
}

void ZR_EVTWIZ_draw_intro_lines(Corvane::WIZARD_step* step, MT_item_s* items, int position) {
  const char** lines = nullptr;
  int count = 0;
  step->askIntro(&lines, &count);
  // Every step of the two wizards is made with two introduction lines.
  for (int i = 0; i < 2; ++i) {
    addMtLabel(items, position + i, i < count && lines[i] ? lines[i] : "");
    items[position + i].intro = true;
  }
}

void ZR_EVTWIZ_no_child_objects(int* count, tag_t** objects) {
  *count = 0;
  *objects = nullptr;
}

double ZR_zone_step_show_default(MT_dialog_p dialog, int item) {
  const double value = mtAskItem(dialog, item)->dvalue;
  const int offset = dialog->step ? WIZ_get_item_offset(dialog->step) : 0;
  if (MT_item_s* component = mtAskItem(dialog, offset + 4)) component->dvalue = value;
  return value;
}

void ZR_EVTWIZ_free_values(double* values) { SM_free(values); }

std::string ZR_EVTWIZ_with_part_ending(const std::string& name) {
  if (name.size() >= 4) {
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (end == ".prt") return name;
  }
  return name + ".prt";
}
