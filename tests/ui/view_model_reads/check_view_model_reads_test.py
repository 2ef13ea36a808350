#!/usr/bin/env python3
"""Tests of check_view_model_reads.py on the sample beside it, over the observables its header
declares: each `// expect: <form>` comment marks a line that must be reported in that form, and no
other line may be; then the declared observables, the files checked and the allow list."""

import os
import re
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_view_model_reads as check  # noqa: E402

SAMPLES = os.path.join(HERE, "samples")
SAMPLE = os.path.join(SAMPLES, "refused_view_model.cpp")
OBSERVABLES = check.declared_observables(SAMPLES)


def expected(path):
    with open(path, encoding="utf-8") as handle:
        lines = handle.read().splitlines()
    return [(number, match.group(1)) for number, line in enumerate(lines, 1)
            for match in [re.search(r"// expect: (\w+)", line)] if match]


def sample_findings():
    with open(SAMPLE, encoding="utf-8") as handle:
        return check.findings(handle.read(), OBSERVABLES)


class SampleTest(unittest.TestCase):
    def test_the_sample_reports_exactly_its_expected_lines_in_their_forms(self):
        self.assertEqual([(line, form) for line, form, _ in sample_findings()], expected(SAMPLE))

    def test_a_report_names_the_receiver_as_written_without_spaces(self):
        receivers = [receiver for _, _, receiver in sample_findings()]
        self.assertEqual(receivers, ["deps_.stores.items->phase", "link.state", "s.status->serviceDown()",
                                     "deps_.stores.items->yours", "deps_.store.contacts", "card_->mode",
                                     "s.status->serviceDown()"])

    def test_the_declared_observables_leave_out_names_declared_as_optionals(self):
        self.assertEqual(OBSERVABLES, {"contacts", "phase", "mode", "serviceDown()"})

    def test_the_sample_folder_fails_the_check(self):
        self.assertEqual(check.main(["check", "--declared", SAMPLES, SAMPLES]), 1)

    def test_entry_objects_are_checked_beside_view_models(self):
        tmp = tempfile.mkdtemp()
        for name in ("x_entry.cpp", "x_view_model.h", "x_rules.cpp"):
            with open(os.path.join(tmp, name), "w", encoding="utf-8") as handle:
                handle.write("int a = m.count.get();\n")
        self.assertEqual(sorted(check.sources([tmp])[tmp]), ["x_entry.cpp", "x_view_model.h"])


class AllowListTest(unittest.TestCase):
    def folder(self, source, allow=None):
        tmp = tempfile.mkdtemp()
        with open(os.path.join(tmp, "x_view_model.cpp"), "w", encoding="utf-8") as handle:
            handle.write(source)
        if allow is not None:
            with open(os.path.join(tmp, check.ALLOW_FILE), "w", encoding="utf-8") as handle:
                handle.write(allow)
        return tmp

    def problems(self, folder):
        return check.check_folder(folder, ["x_view_model.cpp"])

    def test_an_entry_with_a_reason_silences_its_reads(self):
        folder = self.folder("int a = m.count.get();\nint b = m.count.get();\n",
                             "# <file> | <expression> | <reason>\nx_view_model.cpp | m.count | the first value\n")
        self.assertEqual(self.problems(folder), [])

    def test_rows(self):
        cases = [
            ("unused", "int a = 0;\n", "x_view_model.cpp | m.count | gone\n", "unused exception"),
            ("no reason", "int a = m.count.get();\n", "x_view_model.cpp | m.count\n", "expected <file>"),
            ("other file", "int a = m.count.get();\n", "y_view_model.cpp | m.count | elsewhere\n", "m.count.get()"),
        ]
        for name, source, allow, message in cases:
            with self.subTest(name):
                problems = self.problems(self.folder(source, allow))
                self.assertTrue(any(message in problem for problem in problems), problems)


if __name__ == "__main__":
    unittest.main()
