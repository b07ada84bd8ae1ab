// Rule classes whose instances hold their parameters only: the host builds
// nothing for them and they set no outputs. The vehicle's packaging
// guideline instance (listed by the H-point tool), and the classes the
// host's own tests and the test wizard plug-in write.
#include "host/rule_classes/kit.h"

HOST_RULE_CLASS(PackagingGuideline,
                {"%kz_zr_sae_packaging_guideline", "the vehicle's packaging guideline (class, ratio)", {}, {}})
HOST_RULE_CLASS(TestRule, {"%test_rule", "the test wizard plug-in's instance", {}, {}})
HOST_RULE_CLASS(TestClass, {"%test", "a parameters-only instance of the host's tests", {}, {}})
HOST_RULE_CLASS(KzTest, {"%kz_test", "a parameters-only instance of the host's tests", {}, {}})
HOST_RULE_CLASS(TestHpd, {"%test_hpd", "a parameters-only H-point instance of the host's tests", {}, {}})
HOST_RULE_CLASS(HpdTestInstance, {"%hpd_test_instance", "a parameters-only H-point instance of the host's tests",
                                  {}, {}})
