/*
 * Calls Java methods, fields and constructors by name, choosing among overloads at run time
 * through reflection. FindClass wraps a class in a JniPeer; its Call and Construct turn the
 * arguments into JNI values, have FindOverload pick a member that they fit, and invoke it. Results
 * come back through ReadTyped and FromJava, or as a new JniPeer around an object. Each of these
 * entries opens a Jni first, so local references last for that one call and only the global
 * reference in a peer outlives it.
 */
#include "engine/platform/jni/JniBridge.h"

#include <optional>

#include "engine/platform/jni/Jni.h"

namespace engine {
namespace {

constexpr const char* kString = "Ljava/lang/String;";
constexpr const char* kClass = "Ljava/lang/Class;";
// The bit that java.lang.reflect.Modifier calls STATIC.
constexpr jint kStaticModifier = 0x8;

class JniPeer final : public JavaPeer {
public:
    // Class means that the held object is itself a java.lang.Class, through which only static
    // members and constructors can be reached; Instance means an object of some class.
    enum class Role { Class, Instance };

    // The object comes in as a local reference that ends with `jni`; the global one lets the peer
    // keep it across calls and threads.
    JniPeer(const Jni& jni, jobject object, Role role) : mObject(jni->NewGlobalRef(object)), mRole(role) {}
    JniPeer(const JniPeer&) = delete;
    JniPeer& operator=(const JniPeer&) = delete;

    ~JniPeer() override {
        // The environment is fetched anew, since the last owner may let go on another thread.
        // Without one, as at exit, the reference cannot be deleted and is left.
        if (JNIEnv* env = Jni::Environment()) {
            env->DeleteGlobalRef(mObject);
        }
    }

    jobject Handle() const { return mObject; }

    JavaValue Call(const std::string& method, const JavaArguments& arguments) override;
    JavaValue Get(const std::string& field) override;
    JavaObject Construct(const JavaArguments& arguments) override;

private:
    jclass Type(const Jni& jni) const {
        // GetObjectClass on a held class would give java.lang.Class instead of the class meant.
        return mRole == Role::Class ? static_cast<jclass>(mObject) : jni->GetObjectClass(mObject);
    }

    jobject mObject;
    Role mRole;
};

/// A method or constructor that takes the arguments at hand.
struct Overload {
    jmethodID id = nullptr;
    bool isStatic = false;
    // As Class.getName spells it, such as "int", "void" or "java.lang.String"; empty for a
    // constructor.
    std::string resultType;
};

// Class, Method, Constructor and Field all have a getName without parameters, so one function
// serves them. For a class it gives "int" for a primitive and "[Ljava.lang.String;" for an array
// of texts.
std::string NameOf(const Jni& jni, jobject classOrMember) {
    jobject name = jni.Ask(classOrMember, "getName", kString);
    std::string text = jni.ToText(name);
    jni->DeleteLocalRef(name);
    return text;
}

bool IsStatic(const Jni& jni, jobject member) {
    jmethodID getModifiers = jni->GetMethodID(jni->GetObjectClass(member), "getModifiers", "()I");
    return (jni.Checked(jni->CallIntMethod(member, getModifiers)) & kStaticModifier) != 0;
}

jobject ToJava(const Jni& jni, const std::vector<std::string>& texts) {
    const auto count = static_cast<jsize>(texts.size());
    jobjectArray array = jni.Checked(jni->NewObjectArray(count, jni.FindClass("java.lang.String"), nullptr));
    for (jsize i = 0; i < count; ++i) {
        jstring text = jni.ToJava(texts[static_cast<std::size_t>(i)]);
        jni->SetObjectArrayElement(array, i, text);
        // Without this each element would hold a local reference until the call ends, and a long
        // list would outgrow the frame.
        jni->DeleteLocalRef(text);
    }
    return array;
}

/// An argument as JNI takes it.
struct Argument {
    jvalue value{};
    const char* primitive = nullptr;  ///< The name of its type; null for an object.
};

// The alternative held by the value decides the Java type; nothing is widened or boxed. An
// alternative without a primitive name is passed as an object.
struct ArgumentMaker {
    const Jni& jni;

    Argument operator()(std::monostate /*null*/) const { return {{.l = nullptr}}; }
    Argument operator()(bool flag) const { return {{.z = static_cast<jboolean>(flag)}, "boolean"}; }
    Argument operator()(std::int32_t number) const { return {{.i = number}, "int"}; }
    Argument operator()(std::int64_t number) const { return {{.j = number}, "long"}; }
    Argument operator()(float number) const { return {{.f = number}, "float"}; }
    Argument operator()(double number) const { return {{.d = number}, "double"}; }
    Argument operator()(const std::string& text) const { return {{.l = jni.ToJava(text)}}; }
    Argument operator()(const std::vector<std::string>& texts) const { return {{.l = ToJava(jni, texts)}}; }

    Argument operator()(const JavaObject& object) const {
        // An object without a peer, or with one of another kind, is passed as null.
        const auto* peer = dynamic_cast<const JniPeer*>(object.Peer().get());
        return {{.l = peer != nullptr ? peer->Handle() : nullptr}};
    }
};

/// The arguments of one call.
class Arguments {
public:
    // The object values are local references of `jni`, so the arguments must not be used after it
    // ends.
    Arguments(const Jni& jni, const JavaArguments& arguments) {
        for (const JavaValue& value : arguments) {
            const Argument argument = std::visit(ArgumentMaker{jni}, value);
            mValues.push_back(argument.value);
            mPrimitives.push_back(argument.primitive);
        }
    }

    const jvalue* Values() const { return mValues.data(); }

    bool Fit(const Jni& jni, jobject executable) const {
        auto* const types =
            static_cast<jobjectArray>(jni.Ask(executable, "getParameterTypes", "[Ljava/lang/Class;"));
        if (static_cast<std::size_t>(jni->GetArrayLength(types)) != mValues.size()) {
            return false;
        }
        jclass anyObject = jni.FindClass("java.lang.Object");
        for (std::size_t i = 0; i < mValues.size(); ++i) {
            auto* const type = static_cast<jclass>(jni->GetObjectArrayElement(types, static_cast<jsize>(i)));
            // A primitive fits only its own type: an int argument matches `int`, but neither
            // `long` nor `Integer`. For an object, IsInstanceOf is true of null with any type, so
            // the test against Object is what keeps null from matching an `int` parameter.
            const bool fits = mPrimitives[i] != nullptr
                                  ? NameOf(jni, type) == mPrimitives[i]
                                  : jni->IsAssignableFrom(type, anyObject) == JNI_TRUE &&
                                        jni->IsInstanceOf(mValues[i].l, type) == JNI_TRUE;
            if (!fits) {
                return false;
            }
        }
        return true;
    }

private:
    std::vector<jvalue> mValues;
    std::vector<const char*> mPrimitives;
};

/// The first public method of that name, or without a name the first constructor, that the arguments fit.
Overload FindOverload(const Jni& jni, jclass type, const std::optional<std::string>& name,
                      const Arguments& arguments, bool staticOnly) {
    auto* const members = static_cast<jobjectArray>(
        name ? jni.Ask(type, "getMethods", "[Ljava/lang/reflect/Method;")
             : jni.Ask(type, "getConstructors", "[Ljava/lang/reflect/Constructor;"));
    for (jsize i = 0, count = jni->GetArrayLength(members); i < count; ++i) {
        // A frame for each candidate gives back its references at the end of the round, also on
        // `continue`. The method id and the texts returned are not local references and may leave
        // it.
        const Jni inner;
        jobject member = inner->GetObjectArrayElement(members, i);
        // The name is compared first, which spares looking up the parameters of methods called
        // something else.
        if ((name && NameOf(inner, member) != *name) || !arguments.Fit(inner, member)) {
            continue;
        }
        // Through a class an instance method has no object to run on, so it is passed over and the
        // search goes on for a static one that fits.
        if (const bool isStatic = IsStatic(inner, member); isStatic || !staticOnly) {
            return {inner.Checked(inner->FromReflectedMethod(member)), isStatic,
                    name ? NameOf(inner, inner.Ask(member, "getReturnType", kClass)) : ""};
        }
    }
    throw JavaException("java.lang.NoSuchMethodError: " + NameOf(jni, type) + "." + name.value_or("<init>"));
}

JavaValue FromJava(const Jni& jni, jobject object) {
    if (object == nullptr) {
        return {};
    }
    if (jni->IsInstanceOf(object, jni.FindClass("java.lang.String")) == JNI_TRUE) {
        return jni.ToText(object);
    }
    // Any object other than a text or an array of texts stays in Java and is handed out as a peer;
    // a boxed Integer therefore comes back as an object, not as a number.
    if (jni->IsInstanceOf(object, jni.FindClass("[Ljava.lang.String;")) == JNI_FALSE) {
        return JavaObject(std::make_shared<JniPeer>(jni, object, JniPeer::Role::Instance));
    }
    auto* const array = static_cast<jobjectArray>(object);
    std::vector<std::string> texts;
    for (jsize i = 0, count = jni->GetArrayLength(array); i < count; ++i) {
        const Jni inner;
        // The inner frame frees each element's reference at once. A null element becomes an empty
        // text.
        texts.push_back(inner.ToText(inner->GetObjectArrayElement(array, i)));
    }
    return texts;
}

/// Makes a value of the named Java type. JNI has one function for each type and each kind of access:
/// `read` is offered them all and calls the one it needs.
template <class Read>
JavaValue ReadTyped(const Jni& jni, const std::string& type, const Read& read) {
// clang-format off
#define ACCESSORS(T) \
    &JNIEnv::Call##T##MethodA, &JNIEnv::CallStatic##T##MethodA, &JNIEnv::Get##T##Field, &JNIEnv::GetStatic##T##Field
    // ACCESSORS(Int), for one, stands for CallIntMethodA, CallStaticIntMethodA, GetIntField and
    // GetStaticIntField, in that order, which the parameters of `read` must follow. The check
    // comes before conversion, as a result means nothing while an exception is pending.
    if (type == "boolean") { return jni.Checked(read(ACCESSORS(Boolean))) == JNI_TRUE; }
    // Byte, char and short widen to 32 bits, so a char arrives as the number of its UTF-16 unit.
    if (type == "byte") { return std::int32_t{jni.Checked(read(ACCESSORS(Byte)))}; }
    if (type == "char") { return std::int32_t{jni.Checked(read(ACCESSORS(Char)))}; }
    if (type == "short") { return std::int32_t{jni.Checked(read(ACCESSORS(Short)))}; }
    if (type == "int") { return std::int32_t{jni.Checked(read(ACCESSORS(Int)))}; }
    if (type == "long") { return std::int64_t{jni.Checked(read(ACCESSORS(Long)))}; }
    if (type == "float") { return jni.Checked(read(ACCESSORS(Float))); }
    if (type == "double") { return jni.Checked(read(ACCESSORS(Double))); }
    // Every name not listed above is a class or an array. "void" must not get this far, so Call
    // handles it beforehand.
    return FromJava(jni, jni.Checked(read(ACCESSORS(Object))));
#undef ACCESSORS
    // clang-format on
}

JavaValue JniPeer::Call(const std::string& method, const JavaArguments& arguments) {
    const Jni jni;
    JNIEnv* env = Jni::Environment();
    jclass type = Type(jni);
    const Arguments given(jni, arguments);
    const Overload found = FindOverload(jni, type, method, given, mRole == Role::Class);
    // A static method is called on the class even when the peer holds an instance. The trailing
    // pack swallows the two field accessors from ReadTyped and is empty for the void call below.
    const auto call = [&](auto onObject, auto onClass, auto... /*fieldAccessors*/) {
        return found.isStatic ? (env->*onClass)(type, found.id, given.Values())
                              : (env->*onObject)(mObject, found.id, given.Values());
    };
    if (found.resultType != "void") {
        return ReadTyped(jni, found.resultType, call);
    }
    call(&JNIEnv::CallVoidMethodA, &JNIEnv::CallStaticVoidMethodA);
    // A void call has no result to pass through Checked, so an exception it raised is picked up
    // here.
    jni.Check();
    return {};
}

JavaValue JniPeer::Get(const std::string& field) {
    const Jni jni;
    JNIEnv* env = Jni::Environment();
    jclass type = Type(jni);
    // `type` is an object of java.lang.Class, and its class is where getField is found.
    jmethodID getField = jni->GetMethodID(jni->GetObjectClass(type), "getField",
                                          "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    // getField finds public fields, inherited ones included; for an unknown name it throws in
    // Java, which Checked passes on as a JavaException.
    jobject member = jni.Checked(jni->CallObjectMethod(type, getField, jni.ToJava(field)));
    const bool isStatic = IsStatic(jni, member);
    if (!isStatic && mRole == Role::Class) {
        throw JavaException("java.lang.NoSuchFieldError: " + field + " is not static");
    }
    jfieldID id = jni.Checked(jni->FromReflectedField(member));
    return ReadTyped(jni, NameOf(jni, jni.Ask(member, "getType", kClass)),
                     [&](auto /*call*/, auto /*callStatic*/, auto onObject, auto onClass) {
                         // The mirror of the lambda in Call: here the two method accessors are
                         // ignored.
                         return isStatic ? (env->*onClass)(type, id) : (env->*onObject)(mObject, id);
                     });
}

JavaObject JniPeer::Construct(const JavaArguments& arguments) {
    const Jni jni;
    jclass type = Type(jni);
    const Arguments given(jni, arguments);
    // Constructors carry no static modifier, so asking for static ones only would find none, even
    // from a class.
    const Overload found = FindOverload(jni, type, std::nullopt, given, false);
    jobject made = jni.Checked(jni->NewObjectA(type, found.id, given.Values()));
    // The new peer takes its global reference while `jni` still holds the local one. On an
    // instance, Construct makes another object of the same class.
    return JavaObject(std::make_shared<JniPeer>(jni, made, Role::Instance));
}

}  // namespace

std::shared_ptr<JavaPeer> JniBridge::FindClass(const std::string& name) {
    const Jni jni;
    return std::make_shared<JniPeer>(jni, jni.FindClass(name), JniPeer::Role::Class);
}

}  // namespace engine
