select *
from #vp
order by Name, Owner, number, colid