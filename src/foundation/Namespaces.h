#pragma once

// The framework's modules see one another's names, and the firm's layer and the game see them all.
// Include this, or any foundation header, before opening one of these namespaces.

// clang-format off
namespace QuivaneGames {
namespace Analytics {}      using namespace Analytics;
namespace AssetLoading {}   using namespace AssetLoading;
namespace Cryptography {}   using namespace Cryptography;
namespace FlutterWidget {}  using namespace FlutterWidget;
namespace FuzzyStrings {}   using namespace FuzzyStrings;
namespace IOC {}            using namespace IOC;
namespace Keyboard {}       using namespace Keyboard;
namespace Pooling {}        using namespace Pooling;
namespace SlotMachine {}    using namespace SlotMachine;
namespace Socket {}         using namespace Socket;
namespace SpinWheel {}      using namespace SpinWheel;
namespace Timer {}          using namespace Timer;
namespace Tutorials {}      using namespace Tutorials;
namespace UI {}             using namespace UI;
namespace WebServices {}    using namespace WebServices;
}  // namespace QuivaneGames

namespace KestwoldGames {
using namespace QuivaneGames;
}  // namespace KestwoldGames
// clang-format on
