/*
 * Decides what a start shows first, from its requests in order.
 */
#include "shell/StartupPlan.h"

#include "shell/AppDelegate.h"

StartupPlan StartupPlan::make(QList<StartRequest> requests)
{
    StartupPlan plan;
    plan.languageWindowDue = AppDelegate::firstStartLanguageDue();
    plan.launcherAtOnce = !plan.languageWindowDue && !requests.isEmpty() && requests.first() == StartRequest::toggle;
    // Moved last, since the line above still reads them.
    plan.requests = std::move(requests);
    return plan;
}
