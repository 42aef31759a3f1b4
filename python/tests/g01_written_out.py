"""g01 written out in Python with the compiled problem's arithmetic, in its order: the sums
left to right and the squares as products, so that it gives the same bits."""


def g01_objective(x):
    x = x.tolist()
    s1 = 0.0
    for j in range(4):
        s1 += x[j]
    s1 = s1 * 5.0
    s2 = 0.0
    for j in range(4):
        s2 = x[j] * x[j] + s2
    s2 = 5.0 * s2
    s3 = 0.0
    for j in range(4, 13):
        s3 += x[j]
    return (s1 - s2) - s3


def g01_inequalities(x):
    x = x.tolist()
    return [
        (((2.0 * x[0] + 2.0 * x[1]) + x[9]) + x[10]) - 10.0,
        (((2.0 * x[0] + 2.0 * x[2]) + x[9]) + x[11]) - 10.0,
        (((2.0 * x[1] + 2.0 * x[2]) + x[10]) + x[11]) - 10.0,
        (-8.0 * x[0]) + x[9],
        (-8.0 * x[1]) + x[10],
        (-8.0 * x[2]) + x[11],
        ((-2.0 * x[3]) - x[4]) + x[9],
        ((-2.0 * x[5]) - x[6]) + x[10],
        ((-2.0 * x[7]) - x[8]) + x[11],
    ]
