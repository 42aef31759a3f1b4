import hybrid_pso_de


def test_problems_are_the_suite_in_order():
    assert hybrid_pso_de.problems() == [f"g{k:02d}" for k in range(1, 25)]
