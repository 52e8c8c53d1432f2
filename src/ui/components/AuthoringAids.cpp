/*
 * Registers the members of two components by name, so that they can be reached through those
 * strings, and logs an exception when the preferences component is created.
 */
#include "ui/components/AuthoringAids.h"

#include "foundation/QzDebug.h"

namespace QuivaneGames::UI {

void PlayerPrefsHelper::Describe(engine::Type<PlayerPrefsHelper>& type) {
    type.Extends<engine::Component>()
        .Field("_DeleteAll", &PlayerPrefsHelper::_DeleteAll)
        .Field("_Keys", &PlayerPrefsHelper::_Keys);
}

void PlayerPrefsHelper::OnCreate() {
    // Logging is all that happens here: neither _DeleteAll nor _Keys is read.
    QzDebug::LogException("The script PlayerPrefsHelper is supposed to be used in IDE only.");
}

void UiFirebaseTest::Describe(engine::Type<UiFirebaseTest>& type) {
    type.Extends<engine::Component>()
        .Method("OnClickException", &UiFirebaseTest::OnClickException)
        .Method("OnClickFirebaseEvent", &UiFirebaseTest::OnClickFirebaseEvent)
        .Method("OnClickFirebaseCustomEvent", &UiFirebaseTest::OnClickFirebaseCustomEvent);
}

}  // namespace QuivaneGames::UI
