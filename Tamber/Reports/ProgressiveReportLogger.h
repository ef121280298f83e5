#pragma once
// Two small reports of device and usage facts to analytics:
// - ProgressiveReportLogger sends "progressive_report" (storage sizes, ad counts, usage figures; 14 parameters, 16
//   when the platform reports substitute preference figures) each time the progress reaches a level of the settings'
//   ProgressiveReportLevels; nothing when the platform reports no storage sizes or no preference figures;
// - NativeDataManager sends "visual_prefs" (dark mode, font and display size) while the session tracker says this is
//   the first session of the install.
// Static, main thread only.

namespace Kovrin::Tamber::GameData::Internal {

class ProgressiveReportLogger {
public:
    ProgressiveReportLogger() = delete;

    // Late start-up step: follows the progress.
    static void Init();
    static void OnProgressAction(int progress);
    static void LogSummary();

    // The progress listener removed. For tests.
    static void ResetForTesting();
};

class NativeDataManager {
public:
    NativeDataManager() = delete;

    // Late start-up step: reports now and at every session start.
    static void Init();
    static void LogVisualPrefs();

    // The session listener removed. For tests.
    static void ResetForTesting();
};

}  // namespace Kovrin::Tamber::GameData::Internal
