/*
 * Drives the JNI bridge against a real Java VM, using classes of the standard library. The suite's
 * set-up creates the VM once and installs the bridge behind the Java interface; the tests then go
 * through JavaObject alone. They cover the choice of overloads, the conversion of values and texts
 * both ways, and the turning of Java failures into C++ exceptions.
 */
#include "engine/platform/jni/JniBridge.h"

#include <gmock/gmock.h>

#include "engine/platform/jni/Jni.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// A process can start only one VM, so these tests share it.
class RealJava : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The option takes a pointer to mutable characters, so the text sits in a string that
        // outlives the creation of the VM.
        std::string check = "-Xcheck:jni";
        JavaVMOption option{.optionString = check.data()};
        JavaVMInitArgs arguments{.version = JNI_VERSION_1_6, .nOptions = 1, .options = &option};
        JavaVM* vm = nullptr;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, &env, &arguments), JNI_OK);
        Jni::SetVm(vm);
        Java::Install(std::make_unique<JniBridge>());
    }
};

TEST_F(RealJava, ChoosesOverloadsByTheArgumentsTypes) {
    const JavaObject text = JavaObject::Class("java.lang.String");
    EXPECT_EQ(text.Call<std::string>("valueOf", true), "true");
    // An int must pick valueOf(int): the char overload would give "A". The next value, 2 to the
    // power of 40, fits only a 64-bit overload.
    EXPECT_EQ(text.Call<std::string>("valueOf", 65), "65");
    EXPECT_EQ(text.Call<std::string>("valueOf", std::int64_t{1} << 40), "1099511627776");
    EXPECT_EQ(JavaObject::Class("java.lang.Math").Call<float>("max", 1.5F, 2.5F), 2.5F);
    EXPECT_EQ(JavaObject::Class("java.lang.Math").Call<double>("abs", -0.1), 0.1);
    EXPECT_EQ(text.Call<std::string>("join", "-", std::vector<std::string>{"a", "b"}), "a-b");
}

TEST_F(RealJava, MakesObjectsAndReadsResultsAndFields) {
    const JavaObject list = JavaObject::New("java.util.ArrayList");
    EXPECT_TRUE(list.Call<bool>("add", JavaObject::New("java.util.Locale", "kn", "IN")));
    // An empty JavaObject crosses as null, and the null read back at index 1 tests false.
    list.Call("add", JavaObject());
    EXPECT_EQ(list.Call<JavaObject>("get", 0).Call<std::string>("getCountry"), "IN");
    EXPECT_FALSE(list.Call<JavaObject>("get", 1));
    list.Call("clear");
    EXPECT_EQ(list.Call<int>("size"), 0);

    const auto comma = JavaObject::Class("java.util.regex.Pattern").Call<JavaObject>("compile", ",");
    EXPECT_THAT(comma.Call<std::vector<std::string>>("split", "a,b"), ElementsAre("a", "b"));
    EXPECT_EQ(JavaObject::Class("java.lang.Long").Get<std::int64_t>("MAX_VALUE"), INT64_MAX);
    EXPECT_EQ(JavaObject::New("java.text.ParseException", "", 7).Call<int>("getErrorOffset"), 7);
}

TEST_F(RealJava, TextsCrossWhole) {
    // The length is given because the text holds a zero character, at which a plain literal would
    // be cut off. Its 19 bytes of UTF-8 become 11 UTF-16 units, as the dice takes 4 bytes but 2
    // units, at indices 5 and 6. Half of that pair is no character, so it comes back as U+FFFD.
    const std::string text("₹ ಆಟ 🎲\0end", 19);
    const JavaObject builder = JavaObject::New("java.lang.StringBuilder", text);
    EXPECT_EQ(builder.Call<std::string>("toString"), text);
    EXPECT_EQ(builder.Call<int>("length"), 11);
    EXPECT_EQ(builder.Call<std::string>("substring", 5, 6), "\uFFFD") << "half of the dice";
    EXPECT_EQ(JavaObject::New("java.lang.StringBuilder", "a\xFF").Call<std::string>("toString"), "a\uFFFD");
}

TEST_F(RealJava, EveryFailureIsAnExceptionThatLeavesTheVmUsable) {
    const JavaObject integer = JavaObject::Class("java.lang.Integer");
    const std::vector<std::pair<std::function<void()>, std::string>> cases{
        {[] { JavaObject::Class("no.such.Class"); }, "NoClassDefFoundError"},
        {[&] { integer.Call("parseInt", "x"); }, "NumberFormatException: For input string: \"x\""},
        {[&] { integer.Call("parseInt", 1.5); }, "NoSuchMethodError"},
        {[&] { integer.Call("intValue"); }, "NoSuchMethodError"},
        {[&] { integer.Get<int>("missing"); }, "NoSuchFieldException"},
        {[] { JavaObject::New("java.util.ArrayList", -1); }, "IllegalArgumentException"},
    };
    for (const auto& [fail, message] : cases) {
        EXPECT_THAT(fail, ThrowsMessage<JavaException>(HasSubstr(message)));
        // JNI forbids most calls while an exception is pending, so a working call proves that the
        // failure before it was cleared.
        EXPECT_EQ(integer.Call<int>("parseInt", "7"), 7);
    }
}

}  // namespace
}  // namespace engine
