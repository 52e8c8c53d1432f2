/*
 * Makes the framework's bindings on a bare engine and checks them as a whole: the table's size,
 * the models in it, how a later level shares it, and what two of its signals set off. A clean log
 * counts as proof that nothing failed while the bindings were made.
 */
#include "boot/FrameworkBindings.h"

#include "app/Vibration.h"
#include "content/ContentSignals.h"
#include "engine/device/Device.h"
#include "foundation/QzDebug.h"
#include "ioc/QVModel.h"
#include "support/EngineTest.h"
#include "support/TestBindings.h"

namespace QuivaneGames {
namespace {

class FrameworkLevel : public test::EngineTest {
protected:
    const engine::Ref<FrameworkBindings> mBindings = Make<FrameworkBindings>();
};

TEST_F(FrameworkLevel, ItsModelsFindTheirSignalsAndALaterLevelSharesEverything) {
    const BindingTable& table = mBindings->_Bindings();
    const auto isModel = [](const auto& entry) {
        return dynamic_cast<QVModel*>(entry.second.get()) != nullptr;
    };
    EXPECT_EQ(table.size(), 67U);
    EXPECT_EQ(std::ranges::count_if(table, isModel), 3);

    // A level that is not the framework's binds nothing of its own here, so its table must equal
    // the first one entry by entry.
    const auto later = test::TestBindings::Start([](auto& b) { b.AddRoot(); }, /*frameworkLevel=*/false);
    EXPECT_TRUE(std::ranges::equal(later->_Bindings(), table));
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
}

TEST_F(FrameworkLevel, TheEngineReadyFlowRunsOnceAndTheBuzzEveryTime) {
    int buzzes = 0;
    engine::Device::Actions().vibrate = [&] { ++buzzes; };
    QzDebug::AddMask(QzDebug::Mask::IOC);
    for (const bool isFirst : {true, false}) {
        // Cleared on each pass, so that the check below speaks of this dispatch and not of the one
        // before.
        mLog.Clear();
        mBindings->GetSignal<SigEngineReady>()->Dispatch();
        mBindings->GetSignal<SigVibrate>()->Dispatch();
        EXPECT_EQ(mLog.Contains("CmdInitFirebase"), isFirst);
    }
    EXPECT_EQ(buzzes, 2);
}

}  // namespace
}  // namespace QuivaneGames
