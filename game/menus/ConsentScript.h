#pragma once

#include "engine/core/Component.h"

#include <string>

// Asks once whether ads may be personalised, remembers the answer and starts the ad network with
// it on this and every later run.
class ConsentScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> dilog;
    std::string PrivacyPolicyLink;
    std::string TempPrivacyPolicyLink;  // used when the scene leaves PrivacyPolicyLink empty
    std::string TermConditionsLink;

    static void describe(engine::TypeBuilder<ConsentScript>& t);

    void onStart() override;

    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();
    void InitilizedSDKs(bool consent);

private:
    void answer(bool consent);
};
