// Class references stored as text: resolution, the two failure texts, the bare-name lookup.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/levels/BonusLevelController.h"
#include "framework/levels/ClassTypeReference.h"
#include "framework/levels/CustomLevelController.h"
#include "framework/levels/DefaultLevelController.h"
#include "support/WorldTest.h"

namespace {

using orvo::ClassTypeReference;

namespace probe {
// Alpha exists in two namespaces, so its bare name is ambiguous once both are registered; Beta is
// there once and serves as the control. The lookup needs no members.
struct Alpha {};
struct Beta {};
}  // namespace probe
namespace other {
struct Alpha {};
}  // namespace other

class ClassTypeReferenceTest : public testing_support::WorldTest {};

TEST_F(ClassTypeReferenceTest, FrameworkControllersResolveFromEveryTextForm) {
    struct Case {
        // The module after the comma may be missing, the namespace may be missing too, and blanks
        // around either part are ignored. Whichever form was given, ToString returns the full
        // class name without the module.
        const char* text;
    } cases[] = {{"orvo.DefaultLevelController, framework"},
                 {"orvo.DefaultLevelController"},
                 {"DefaultLevelController"},
                 {"  orvo.DefaultLevelController ,framework  "}};
    for (const auto& c : cases) {
        // A capture of its own for each case, so a warning is counted against the text that caused
        // it.
        engine::LogCapture log;
        ClassTypeReference reference(c.text);
        EXPECT_TRUE(reference.Is<orvo::DefaultLevelController>()) << c.text;
        EXPECT_EQ(reference.ToString(), "orvo.DefaultLevelController") << c.text;
        EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << c.text;
    }
    EXPECT_TRUE(ClassTypeReference("BonusLevelController").Is<orvo::BonusLevelController>());
    EXPECT_TRUE(ClassTypeReference("CustomLevelController").Is<orvo::CustomLevelController>());
}

TEST_F(ClassTypeReferenceTest, UnknownTextWarnsAndHoldsNoClass) {
    struct Case {
        // Three ways to miss: an unknown class in a known module, a known class under the wrong
        // module name, and an unknown bare name. The second shows that a module, when given, must
        // match.
        const char* text;
    } cases[] = {
        {"orvo.NoSuchController, framework"}, {"orvo.DefaultLevelController, elsewhere"}, {"NoSuchController"}};
    for (const auto& c : cases) {
        engine::LogCapture log;
        ClassTypeReference reference(c.text);
        EXPECT_FALSE(reference.HasType()) << c.text;
        EXPECT_EQ(reference.ToString(), "(None)");
        // The text is kept although nothing was found, so a reference to a class that is not
        // registered does not lose what was stored.
        EXPECT_EQ(reference.TypeText(), c.text);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                                 std::string("'") + c.text + "' was referenced but class type was not found."))
            << c.text;
    }
}

TEST_F(ClassTypeReferenceTest, EmptyTextIsNoClassWithoutWarning) {
    engine::LogCapture log;
    ClassTypeReference reference("");
    EXPECT_FALSE(reference.HasType());
    EXPECT_EQ(reference.ToString(), "(None)");
    // Stricter than counting warnings: no entry of any type may be written. An empty reference and
    // an unresolved one both read "(None)", so the log is what tells them apart.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ClassTypeReferenceTest, SettingATypeThatIsNotAClassIsRefused) {
    // The reference starts with a valid class, so the last check can show that a refused SetType
    // leaves the former class in place and does not clear it.
    auto reference = ClassTypeReference::Of<orvo::BonusLevelController>();
    engine::LogCapture log;
    reference.SetType<int>();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'int' is not a class type."));
    EXPECT_TRUE(reference.Is<orvo::BonusLevelController>());
}

TEST_F(ClassTypeReferenceTest, SetTypeWritesTheStoredTextOfRegisteredClasses) {
    auto reference = ClassTypeReference::Of<orvo::DefaultLevelController>();
    // Framework classes carry their module without a Register call in the test. The probe class
    // below has to be registered first, and its text ends in the module name passed there.
    EXPECT_EQ(reference.TypeText(), "orvo.DefaultLevelController, framework");
    ClassTypeReference::Register<probe::Alpha>("tests");
    EXPECT_EQ(ClassTypeReference::Of<probe::Alpha>().TypeText(), engine::TypeName<probe::Alpha>() + ", tests");
}

// An ambiguous bare name gives no class at all; neither the first nor the last registration wins.
// The full text with namespace and module still tells the two classes apart, which the last line
// shows by feeding the stored text back in.
TEST_F(ClassTypeReferenceTest, BareNameSharedByTwoClassesResolvesToNeither) {
    ClassTypeReference::Register<probe::Alpha>("tests");
    ClassTypeReference::Register<other::Alpha>("tests");
    ClassTypeReference::Register<probe::Beta>("tests");
    engine::LogCapture log;
    EXPECT_FALSE(ClassTypeReference("Alpha").HasType());
    EXPECT_TRUE(ClassTypeReference("Beta").Is<probe::Beta>());
    EXPECT_TRUE(ClassTypeReference(ClassTypeReference::Of<other::Alpha>().TypeText()).Is<other::Alpha>());
}

TEST_F(ClassTypeReferenceTest, GameRegistrationsEndWithTheProcessButFrameworkOnesReturn) {
    ClassTypeReference::Register<probe::Beta>("tests");
    // Makes sure that the registration worked, so the null after NewProcess means it was dropped.
    // Game classes therefore have to be registered again in each new process, while framework
    // classes are found without that.
    EXPECT_NE(ClassTypeReference::Find("Beta"), nullptr);
    NewProcess();
    EXPECT_EQ(ClassTypeReference::Find("Beta"), nullptr);
    EXPECT_NE(ClassTypeReference::Find("DefaultLevelController"), nullptr);
}

}  // namespace
