#!/usr/bin/env python3
"""Tests of check_view_model_reads.py on the sample beside it: each `// expect: get` comment marks
a line that must be reported, and no other line may be; then the allow list."""

import os
import re
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_view_model_reads as check  # noqa: E402

SAMPLE = os.path.join(HERE, "samples", "refused_view_model.cpp")


def expected(path):
    with open(path, encoding="utf-8") as handle:
        return [number for number, line in enumerate(handle.read().splitlines(), 1) if re.search(r"// expect: get", line)]


class SampleTest(unittest.TestCase):
    def test_the_sample_reports_exactly_its_expected_lines(self):
        with open(SAMPLE, encoding="utf-8") as handle:
            found = check.findings(handle.read())
        self.assertEqual([line for line, _ in found], expected(SAMPLE))

    def test_a_report_names_the_receiver_as_written_without_spaces(self):
        with open(SAMPLE, encoding="utf-8") as handle:
            receivers = [receiver for _, receiver in check.findings(handle.read())]
        self.assertEqual(receivers, ["deps_.stores.items->phase", "link.state", "s.status->serviceDown()",
                                     "deps_.stores.items->yours"])

    def test_the_sample_folder_fails_the_check(self):
        self.assertEqual(check.main(["check", os.path.join(HERE, "samples")]), 1)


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
