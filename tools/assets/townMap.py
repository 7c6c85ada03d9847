"""The town map text: PathNode entities along the walking loop, ActivityNode entities
beside them, each linked both ways (the node names the activity, the activity names the
node to walk back to)."""


def _number(value):
    # The game reads an origin value v as the world coordinate v / 50 * 10.
    text = ("%.3f" % (value * 5.0)).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def mapText(plan):
    byNode = {a["node"]: k for k, a in enumerate(plan.activities)}
    lines = ["// Lissmere: the townsfolk's walking loop and the places where they stop.",
             "// Origins are in map units, five to a world unit."]
    for k, (x, y) in enumerate(plan.nodes):
        lines += ["{", '"classname" "PathNode"', '"id" "node%02d"' % k,
                  '"origin" "%s %s 0"' % (_number(x), _number(y))]
        if k in byNode:
            lines.append('"neighbourActivity" "activity%02d"' % byNode[k])
        lines.append("}")
    for k, a in enumerate(plan.activities):
        lines += ["{", '"classname" "ActivityNode"', '"id" "activity%02d"' % k,
                  '"origin" "%s %s 0"' % (_number(a["x"]), _number(a["y"])),
                  '"next" "node%02d"' % a["node"], '"wait" "%g"' % a["wait"], '"anim" "3"', "}"]
    return ("\n".join(lines) + "\n").encode("ascii")
