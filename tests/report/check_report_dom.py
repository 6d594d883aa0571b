"""Checks the DOM of the example pair's differences page as Chromium built it:
the changed view's two texts stand side by side, row by row, as written in
examples/shop-v2.json (left, source) and examples/shop-v1.json (right)."""
import sys
from html.parser import HTMLParser

VIEW = "View: [dbo].[vOrderSummary]"
# (left text, right text) rows that must appear in this order, a filler side
# being empty.
EXPECTED_ROWS = [
    ("create view dbo.vOrderSummary as", "create view dbo.vOrderSummary as"),
    ("select c.Name, o.OrderID, o.OrderDate,", "select c.Name, o.OrderID, o.OrderDate"),
    ("  (select sum(l.Amount) from dbo.OrderLines l where l.OrderID = o.OrderID) as Total", ""),
    ("from dbo.Customers c join dbo.Orders o on o.CustomerID = c.CustomerID",
     "from dbo.Customers c join dbo.Orders o on o.CustomerID = c.CustomerID"),
]


class Sections(HTMLParser):
    """Collects, per section, its heading and the text cells of each row."""

    def __init__(self):
        super().__init__()
        self.sections = []  # [heading, rows]; a row is a list of [class, text, differing text]
        self.field = None
        self.differing = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "section":
            self.sections.append(["", []])
        elif self.sections and tag == "h3":
            self.field = "heading"
        elif self.sections and tag == "tr":
            self.sections[-1][1].append([])
        elif self.sections and tag == "td":
            self.sections[-1][1][-1].append([attrs.get("class", ""), "", ""])
            self.field = "cell"
        elif self.field == "cell" and tag == "span":
            self.differing = "differs" in attrs.get("class", "")

    def handle_endtag(self, tag):
        if tag in ("h3", "td"):
            self.field = None
        if tag == "span":
            self.differing = False

    def handle_data(self, data):
        if self.field == "heading":
            self.sections[-1][0] += data
        elif self.field == "cell":
            self.sections[-1][1][-1][-1][1] += data
            if self.differing:
                self.sections[-1][1][-1][-1][2] += data


def main(path):
    parser = Sections()
    with open(path, encoding="utf-8") as dom:
        parser.feed(dom.read())
    views = [rows for heading, rows in parser.sections if heading.startswith(VIEW)]
    if len(views) != 1:
        sys.exit(f"expected one section of texts for {VIEW}, found {len(views)}")
    body = [row for row in views[0] if row]
    rows = [tuple(text for cls, text, _ in row if cls == "text") for row in body]
    if rows != EXPECTED_ROWS:
        sys.exit("the view's texts are not side by side as expected:\n" +
                 "\n".join(repr(row) for row in rows))
    # The changed row marks only the added comma, and both its line numbers;
    # the added line differs as a whole.
    changed = [(cls, differing) for cls, _, differing in body[1]]
    if changed != [("number differs", ""), ("text", ","), ("number differs", ""), ("text", "")]:
        sys.exit(f"the changed row is not marked as expected: {changed}")
    added = [differing for cls, _, differing in body[2] if cls == "text"]
    if added != [EXPECTED_ROWS[2][0], ""]:
        sys.exit(f"the added line is not marked as a whole: {added}")
    print(f"{VIEW}: {len(rows)} rows side by side")


if __name__ == "__main__":
    main(sys.argv[1])
