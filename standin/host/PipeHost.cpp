/*
 * Runs the game module under the control of another program that writes JSON lines to standard
 * input. Each pass of the main loop takes at most one line and then runs one frame. A line with a
 * known "device" action is carried out here, and any other line goes to the module as it came.
 * Messages from the module, screenshot receipts and object trees go to standard output, complaints
 * to standard error. The loop ends when the module stops, or when the input is used up and no tap
 * is still settling.
 */
#include "standin/host/PipeHost.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <iostream>
#include <nlohmann/json.hpp>

#include "boot/Module.h"
#include "engine/assets/Bitmap.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Files.h"
#include "engine/device/Device.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"

namespace standin {
namespace {

using namespace engine;
using Json = nlohmann::ordered_json;

/// How long input waits for a start-up that does not finish.
constexpr double kStartUpPatience = 10;

/// Standard input, line by line, without ever blocking a frame.
class LineReader {
public:
    // Reads only while the buffer holds no full line. Once the input has closed, a last line
    // without a line break still counts: from "a\nb" the calls give "a", then "b", then nothing.
    std::optional<std::string> Next() {
        while (!mIsClosed && mBuffer.find('\n') == std::string::npos && ReadSome()) {
        }
        const std::size_t end = mBuffer.find('\n');
        if (end == std::string::npos && (!mIsClosed || mBuffer.empty())) {
            return std::nullopt;
        }
        std::string line = mBuffer.substr(0, end);
        // The extra character is the line break; for a last line without one, erase simply stops
        // at the end of the buffer.
        mBuffer.erase(0, line.size() + 1);
        return line;
    }

    bool IsExhausted() const { return mIsClosed && mBuffer.empty(); }

private:
    bool ReadSome() {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        // The zero timeout makes this return at once. No input yet is not the end of the input, so
        // the reader stays open.
        if (poll(&input, 1, 0) <= 0) {
            return false;
        }
        std::array<char, 65536> block;
        const ssize_t count = read(STDIN_FILENO, block.data(), block.size());
        // Both the end of the input (0) and a read error (negative) close the reader for good.
        mIsClosed = count <= 0;
        mBuffer.append(block.data(), mIsClosed ? 0 : count);
        return !mIsClosed;
    }

    std::string mBuffer;
    bool mIsClosed = false;
};

void Print(const std::string& line) {
    // The flush matters: on a pipe the line could otherwise sit in the buffer while the other
    // program waits for it.
    std::cout << line << std::endl;
}

// Taps and rectangles count from the top left of the design screen, whose centre is the world's origin.

Vec2 ScreenPointOfTap(Vec2 tap) {
    // The vertical axis flips, since taps count downwards and the world upwards: tap (0, 0)
    // becomes (-width / 2, height / 2) in the world.
    return Screen::WorldToScreen({tap.x - Screen::kDesignSize.x / 2, Screen::kDesignSize.y / 2 - tap.y, 0});
}

// Gives an array of left, top, width and height. Going from pixels back to the world keeps the
// numbers independent of the window's size, and the top is taken from the greatest world y.
Json RectInTapUnits(const Transform& node) {
    const Rect pixels = Screen::BoundsOf(node);
    const Rect world =
        Rect::FromMinMax(Screen::ScreenToWorld(pixels.Min()), Screen::ScreenToWorld(pixels.Max()));
    return {world.x + Screen::kDesignSize.x / 2, Screen::kDesignSize.y / 2 - world.Max().y, world.width,
            world.height};
}

Json FieldsOf(Component& component, const TypeInfo& type) {
    Json fields = Json::object();
    for (const auto& field : type.Inspect(InstanceOf(component))) {
        std::visit(
            [&]<class Value>(const Value& value) {
                if constexpr (!std::is_same_v<Value, std::monostate>) {
                    fields[std::string(field.first)] = value;
                }
            },
            field.second);
    }
    return fields;
}

/// `isDrawn` is false below a canvas that is switched off: such objects are active, but show no text.
void ListActive(const Transform& node, bool isDrawn, Json& objects) {
    const SceneObject& object = *node.Owner();
    // An inactive object hides its whole subtree from the list.
    if (!object.IsActive()) {
        return;
    }
    if (const Ref<Canvas> canvas = object.GetComponent<Canvas>(); canvas && !canvas->IsEnabled()) {
        // The parameter is a copy, so this reaches the descendants but not the siblings.
        isDrawn = false;
    }
    Json entry{{"path", object.Path()}, {"rect", RectInTapUnits(node)}};
    if (const Ref<Text> text = object.GetComponent<Text>(); isDrawn && text && text->IsEnabled()) {
        entry["text"] = text->GetText();
    }
    entry["components"] = Json::object();
    for (Component* component : object.Components().subspan(1)) {
        const TypeInfo& type = *TypeInfo::Of(*component);
        // Of two components with the same type name, emplace keeps the first.
        entry["components"].emplace(type.name, FieldsOf(*component, type));
    }
    objects.push_back(std::move(entry));
    for (const Transform* child : node.Children()) {
        ListActive(*child, isDrawn, objects);
    }
}

std::string Tree() {
    Json objects = Json::array();
    for (const Transform* root : Scene::Roots()) {
        ListActive(*root, true, objects);
    }
    // The dump stays on one line, as the protocol needs. Broken UTF-8 in a text is replaced, where
    // the default would throw.
    return Json{{"device", "tree"}, {"objects", std::move(objects)}}.dump(-1, ' ', false,
                                                                          Json::error_handler_t::replace);
}

class Pipe {
public:
    Pipe(Platform& platform, const HostOptions& options)
        : mPlatform(platform),
          mModule(platform, {.dataFolder = options.dataFolder,
                             .preferences = options.preferences,
                             .logUploadUrl = options.logUploadUrl,
                             .remoteSettingsUrl = options.remoteSettingsUrl,
                             .onMessage = [this](const std::string& json) { Hear(json); }}) {}

    void Run() {
        // Input waits for the start-up: a message that came earlier would find nobody to hear it.
        const SystemClock clock;
        const double deadline = clock.Monotonic() + kStartUpPatience;
        // If the ready message does not come in time, input is taken all the same.
        while (!mIsReady && clock.Monotonic() < deadline && mModule.RunFrame()) {
        }
        do {
            TakeLines();
        } while (mModule.RunFrame() && !(mInput.IsExhausted() && mFramesToSettle == 0));
    }

private:
    void Hear(const std::string& json) {
        Print(json);
        // Once ready, it stays ready, and later messages are no longer parsed here.
        mIsReady = mIsReady || Json::parse(json).value("type", "") == "MinigameReady";
    }

    /// Each line takes effect before the next is read.
    void TakeLines() {
        if (mFramesToSettle > 0) {
            --mFramesToSettle;
            return;
        }
        if (const std::optional<std::string> line = mInput.Next()) {
            Handle(*line);
        }
    }

    void Handle(const std::string& line) {
        // With exceptions off, text that is not JSON gives a discarded value, which is no object,
        // so the line goes to the module.
        const Json request = Json::parse(line, nullptr, false);
        try {
            if (!request.is_object() || !request.contains("device") || !ActAsDevice(request, line)) {
                mModule.SendMessage(line);
            }
        } catch (const std::exception& error) {
            // A known action with a missing or mistyped field ends up here, for instance a tap
            // without "y"; the loop goes on with the next line.
            std::cerr << "rura-host: " << line << ": " << error.what() << '\n';
        }
    }

    bool ActAsDevice(const Json& request, const std::string& line) {
        const Json& action = request["device"];
        if (action == "tap") {
            mPlatform.PostTap(ScreenPointOfTap({request.at("x").get<float>(), request.at("y").get<float>()}));
            mFramesToSettle = 1;  // the release comes a frame after the press
        } else if (action == "pause") {
            mModule.Pause();
        } else if (action == "resume") {
            mModule.Resume();
        } else if (action == "network") {
            Device::OverrideReachability(request.at("up").get<bool>() ? Reachability::LocalNetwork
                                                                      : Reachability::NotReachable);
        } else if (action == "screenshot") {
            Files::Write(request.at("path").get<std::string>(), Screen::Capture().Encode(ImageFormat::Png));
            // Echoed only after the file is written, so the echo tells the other program that it
            // can open the picture.
            Print(line);
        } else if (action == "tree") {
            Print(Tree());
        } else {
            return false;
        }
        return true;
    }

    Platform& mPlatform;
    LineReader mInput;
    bool mIsReady = false;
    int mFramesToSettle = 0;
    // Declared last, so that it is built after the members that Hear and TakeLines use, and
    // destroyed before them.
    QuivaneGames::Module mModule;
};

}  // namespace

void RunPipe(Platform& platform, const HostOptions& options) {
    Pipe(platform, options).Run();
}

}  // namespace standin
