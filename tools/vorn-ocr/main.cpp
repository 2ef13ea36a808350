// vorn-ocr: reads one picture and prints its text, labels, codes and kind as one JSON line.

#include <exception>
#include <string>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "command_line.h"
#include "isolated_run.h"
#include "json_writer.h"
#include "picture_classifier.h"
#include "picture_reader.h"
#include "picture_rules.h"
#include "self_test.h"

namespace {

using namespace vorn::ocr;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature, GCC through __SANITIZE_ADDRESS__. Where both
// hold, the second definition is identical and therefore allowed.
#define VORN_OCR_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VORN_OCR_SANITIZED 1
#endif

// The decoders and the recogniser chat about damaged files on standard error; the tool's one
// channel is its JSON line on standard output. Sanitizer builds keep standard error for reports.
void silenceLibraries() {
#ifndef VORN_OCR_SANITIZED
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  // If /dev/null cannot be opened, standard error stays as it was and the tool carries on.
  if (null >= 0) {
    ::dup2(null, STDERR_FILENO);
    ::close(null);
  }
#endif
}

// Errors go to standard output too, so the caller reads JSON from one place. Status 2 tells them
// from a description (0) and a failed self-test (1).
int failAndExit(std::string_view message) {
  writeOut(errorJson(message), STDOUT_FILENO);
  return 2;
}

int describePicture(const std::string& path) {
  auto started = PictureAnalysis::start(path);
  if (auto* message = std::get_if<std::string>(&started)) {
    return failAndExit(*message);
  }
  // The analysis stays owned by `started`, so this reference and the handler below are valid only
  // while that variable lives.
  PictureAnalysis& analysis = *std::get<std::unique_ptr<PictureAnalysis>>(started);
  const ImageHandler& handler = analysis.handler();

  Description description;
  try {
    // Lines come first because both the classifier and pictureKind need them. They are also the
    // one required part: without them no description is printed, whereas labels and codes fall
    // back to empty.
    description.lines = analysis.lines();
  } catch (const std::exception& e) {
    return failAndExit(std::string("recognition failed: ") + e.what());
  }
  std::vector<PictureLabel> labels;
  try {
    EvidenceClassifier classifier;
    labels = classify(classifier, handler, description.lines);
  } catch (const std::exception&) {
    labels.clear();
  }
  try {
    // The codes have their own worker, so this position sets when the answer is collected, not
    // when detection starts.
    description.codes = analysis.codes();
  } catch (const std::exception&) {
    description.codes.clear();
  }
  description.width = analysis.width();
  description.height = analysis.height();
  // The kind is judged from the full label list; printedLabels filters only what is shown.
  description.kind = pictureKind(description.lines, labels, analysis.width(), analysis.height());
  description.labels = printedLabels(labels);
  writeOut(descriptionJson(description), STDOUT_FILENO);
  return 0;
}

int selfTest() {
  EvidenceClassifier classifier;
  SelfTestSteps steps;
  steps.drawImage = drawSelfTestImage;
  steps.recognize = recognizeTextIsolated;
  // The lambda holds the classifier by reference, so the steps must not outlive this function.
  steps.classify = [&](const ImageHandler& h, const std::vector<Observed>& lines) {
    return classify(classifier, h, lines);
  };
  steps.drawCode = drawSelfTestCode;
  steps.detect = detectCodesIsolated;
  const SelfTestResult result = runSelfTest(steps);
  writeOut(selfTestJson(result.passed, result.text, result.code, result.error), STDOUT_FILENO);
  return result.passed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // With an argc of 0 both ends of the range are argv itself, which gives an empty list instead of
  // stepping past the end.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const Command command = parseArguments(arguments);
  // Has to come before any worker is forked, since children inherit the redirected standard error.
  silenceLibraries();
  switch (command.kind) {
    case Command::Kind::selfTest: return selfTest();
    case Command::Kind::describe: return describePicture(command.path);
    case Command::Kind::usage: break;
  }
  return failAndExit(usage);
}
