// Host rule engine: instances, paths, literals and typed queries.
#include "host/rules.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "host/error.h"
#include "host/memory.h"
#include "host/session.h"

namespace {

enum RuleError {
  kNotReady = 620001,
  kNoInstance = 620002,
  kNoParameter = 620003,
  kWrongType = 620004,
  kBadLiteral = 620005,
};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool equalNoCase(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  host::RuleValue parseAll() {
    host::RuleValue v = value();
    skipSpace();
    if (pos_ != s_.size()) ERROR_raise(kBadLiteral);
    return v;
  }

 private:
  void skipSpace() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  bool peek(char c) {
    skipSpace();
    return pos_ < s_.size() && s_[pos_] == c;
  }
  void expect(char c) {
    if (!peek(c)) ERROR_raise(kBadLiteral);
    ++pos_;
  }
  double number() {
    skipSpace();
    const char* start = s_.c_str() + pos_;
    char* end = nullptr;
    double d = std::strtod(start, &end);
    if (end == start) ERROR_raise(kBadLiteral);
    pos_ += static_cast<std::size_t>(end - start);
    return d;
  }

  host::RuleValue value() {
    skipSpace();
    if (pos_ >= s_.size()) ERROR_raise(kBadLiteral);
    char c = s_[pos_];
    host::RuleValue v;
    if (c == '"') {
      ++pos_;
      v.kind = host::RuleValue::kString;
      for (;;) {
        if (pos_ >= s_.size()) ERROR_raise(kBadLiteral);
        char d = s_[pos_++];
        if (d == '"') break;
        if (d == '\\' && pos_ < s_.size()) d = s_[pos_++];
        v.text += d;
      }
      return v;
    }
    if (c == '{') {
      ++pos_;
      v.kind = host::RuleValue::kList;
      while (!peek('}')) {
        v.items.push_back(value());
        if (peek(',')) ++pos_;
        else if (!peek('}')) ERROR_raise(kBadLiteral);
      }
      ++pos_;
      return v;
    }
    if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
      std::size_t start = pos_;
      double d = number();
      std::string lit = s_.substr(start, pos_ - start);
      bool integral = lit.find_first_of(".eE") == std::string::npos;
      v.kind = integral ? host::RuleValue::kInteger : host::RuleValue::kNumber;
      v.number = d;
      v.integer = static_cast<long>(d);
      return v;
    }
    std::size_t start = pos_;
    while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_' ||
                                s_[pos_] == ':' || s_[pos_] == '%' || s_[pos_] == '@'))
      ++pos_;
    std::string word = s_.substr(start, pos_ - start);
    if (word.empty()) ERROR_raise(kBadLiteral);
    std::string lw = lower(word);
    if (lw == "true" || lw == "false") {
      v.kind = host::RuleValue::kBoolean;
      v.boolean = lw == "true";
      return v;
    }
    if ((lw == "point" || lw == "vector") && peek('(')) {
      ++pos_;
      v.kind = lw == "point" ? host::RuleValue::kPoint : host::RuleValue::kVector;
      for (int i = 0; i < 3; ++i) {
        v.xyz[i] = number();
        if (i < 2) expect(',');
      }
      expect(')');
      return v;
    }
    v.text = word;
    v.kind = (lw.rfind("root:", 0) == 0 || lw.rfind("@root:", 0) == 0) ? host::RuleValue::kReference
                                                                       : host::RuleValue::kName;
    return v;
  }

  const std::string& s_;
  std::size_t pos_ = 0;
};

host::RuleValue paramValue(const char* path) {
  std::string param;
  host::RuleInstance* inst = host::resolveRulePath(path ? path : "", &param);
  if (!inst) ERROR_raise(kNoInstance);
  for (const host::RuleParam& p : inst->params)
    if (equalNoCase(p.name, param)) return host::parseRuleLiteral(p.value);
  ERROR_raise(kNoParameter);
}

template <typename F>
int guarded(const char* call, F body) {
  if (int rc = host::fault(call, true)) return rc;
  try {
    body();
  } catch (const Corvane::Error::Exception& e) {
    return e.askCode();
  }
  return 0;
}

}  // namespace

void KBL_init_part(tag_t part) {
  host::fault("KBL_init_part", false);
  host::Part* p = host::findPart(part);
  if (!p) ERROR_raise(630001);
  p->ruleEngineReady = true;
}

int ZR_RL_create_child_rule(tag_t part, const char* parent, const char* name, const char* ruleClass, int count,
                            const char* const* names, const char* const* values) {
  if (int rc = host::fault("ZR_RL_create_child_rule", true)) return rc;
  host::Part* p = host::findPart(part);
  if (!p) return 630001;
  if (!p->ruleEngineReady) return kNotReady;
  if (!name || !*name || !ruleClass || !*ruleClass) return kBadLiteral;
  host::RuleInstance inst;
  inst.name = name;
  inst.ruleClass = ruleClass;
  std::string par = parent ? parent : "root:";
  if (equalNoCase(par, "root:") || equalNoCase(par, "@root:")) par = "root:";
  inst.parent = par;
  for (int i = 0; i < count; ++i) {
    try {
      host::parseRuleLiteral(values[i]);
    } catch (const Corvane::Error::Exception& e) {
      return e.askCode();
    }
    inst.params.push_back({names[i], values[i]});
  }
  // Replace an instance of the same name, keeping its feature.
  host::RuleInstance* old = host::findRule(part, name);
  if (old) {
    inst.feature = old->feature;
    *old = inst;
    return 0;
  }
  host::Entity feature;
  feature.type = host::kTypeFeature;
  feature.name = std::string(ruleClass) + ":" + name;
  inst.feature = host::addObject(part, feature);
  p->rules.push_back(inst);
  return 0;
}

bool ZR_RL_ask_rule_exist(const char* path) {
  std::string param;
  return host::resolveRulePath(path ? path : "", &param) != nullptr;
}

int ZR_RL_ask_object(const char* path, tag_t* object) {
  *object = NULL_TAG;
  return guarded("ZR_RL_ask_object", [&] {
    std::string param;
    host::RuleInstance* inst = host::resolveRulePath(path ? path : "", &param);
    if (!inst) return;  // no such instance: the null object
    if (param.empty()) {
      *object = inst->feature;
      return;
    }
    host::RuleValue v = paramValue(path);
    if (v.kind == host::RuleValue::kInteger) *object = static_cast<tag_t>(v.integer);
    else if (v.kind == host::RuleValue::kReference) ZR_RL_ask_object(v.text.c_str(), object);
    else ERROR_raise(kWrongType);
  });
}

int ZR_RL_ask_integer(const char* path, int* value) {
  return guarded("ZR_RL_ask_integer", [&] {
    host::RuleValue v = paramValue(path);
    if (v.kind != host::RuleValue::kInteger) ERROR_raise(kWrongType);
    *value = static_cast<int>(v.integer);
  });
}

int ZR_RL_ask_number(const char* path, double* value) {
  return guarded("ZR_RL_ask_number", [&] {
    host::RuleValue v = paramValue(path);
    if (v.kind != host::RuleValue::kInteger && v.kind != host::RuleValue::kNumber) ERROR_raise(kWrongType);
    *value = v.number;
  });
}

int ZR_RL_ask_boolean(const char* path, bool* value) {
  return guarded("ZR_RL_ask_boolean", [&] {
    host::RuleValue v = paramValue(path);
    if (v.kind != host::RuleValue::kBoolean) ERROR_raise(kWrongType);
    *value = v.boolean;
  });
}

int ZR_RL_ask_string(const char* path, char** value) {
  *value = nullptr;
  return guarded("ZR_RL_ask_string", [&] {
    host::RuleValue v = paramValue(path);
    if (v.kind != host::RuleValue::kString) ERROR_raise(kWrongType);
    *value = SM_string_copy(v.text.c_str());
  });
}

int KBL_kz_delete_rule(tag_t part, const char* name) {
  if (int rc = host::fault("KBL_kz_delete_rule", true)) return rc;
  host::Part* p = host::findPart(part);
  if (!p) return 630001;
  for (auto it = p->rules.begin(); it != p->rules.end(); ++it) {
    if (!equalNoCase(it->name, name ? name : "")) continue;
    p->objects.erase(it->feature);
    p->rules.erase(it);
    return 0;
  }
  return kNoInstance;
}

namespace host {

RuleValue parseRuleLiteral(const std::string& text) { return Parser(text).parseAll(); }

RuleInstance* findRule(tag_t part, const std::string& name) {
  Part* p = findPart(part);
  if (!p) return nullptr;
  for (RuleInstance& r : p->rules)
    if (equalNoCase(r.name, name)) return &r;
  return nullptr;
}

RuleInstance* resolveRulePath(const std::string& path, std::string* param) {
  std::string rest = path;
  if (!rest.empty() && rest[0] == '@') rest = rest.substr(1);
  if (lower(rest.substr(0, 5)) != "root:") return nullptr;
  rest = rest.substr(5);
  std::size_t colon = rest.find(':');
  std::string name = rest.substr(0, colon);
  std::string tail = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
  if (!tail.empty() && tail.back() == ':') tail.pop_back();
  if (param) *param = tail;
  return findRule(session().model.workPart, name);
}

}  // namespace host
