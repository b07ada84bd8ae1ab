// The rule classes only the tests write, declared on the host's rule-class
// kit as any class of the host is: instances that hold their parameters
// only. They are linked into the test programs and into the test wizard's
// library (whose sessions the shell plays), never into the host as shipped,
// which refuses an instance of any of them as of a class it does not know.
#include "host/rule_classes/kit.h"

HOST_RULE_CLASS(TestRule, {"%test_rule", "the test wizard plug-in's instance", {}, {}})
HOST_RULE_CLASS(TestClass, {"%test", "a parameters-only instance of the host's tests", {}, {}})
HOST_RULE_CLASS(KzTest, {"%kz_test", "a parameters-only instance of the host's tests", {}, {}})
HOST_RULE_CLASS(TestHpd, {"%test_hpd", "a parameters-only H-point instance of the host's tests", {}, {}})
HOST_RULE_CLASS(HpdTestInstance, {"%hpd_test_instance", "a parameters-only H-point instance of the host's tests",
                                  {}, {}})
