select *
from #indexes
order by TABLE_NAME, Owner, [Primary] desc, [Clustered] desc, INDEX_NAME, keyno